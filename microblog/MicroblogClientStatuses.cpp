/*
 * Each method packs its parameters into a name/value argument list under the names written there
 * and hands it, with the operation's name, to call. Every method returns call's reply except
 * openStatusPage, which drops it. statusesUpload alone keeps its list after the call and copies
 * the status entry back into the caller's variable.
 */
#include "microblog/MicroblogClient.h"

#include "microblog/ArgumentRules.h"

// The typed faces of the catalogue operations, from the timelines to the replies.
namespace microblog {

// An empty list: call receives only the operation name.
http::HttpReply MicroblogClient::accountVerifyCredentials()
{
    return call("accountVerifyCredentials", {});
}

// Both count and baseApp are ints.
http::HttpReply MicroblogClient::statusesPublicTimeline(int count, int baseApp)
{
    return call("statusesPublicTimeline", {{"count", count}, {"baseApp", baseApp}});
}

// Ids are text so they pass as digits without int limits; count, page, baseApp and feature are
// ints.
http::HttpReply MicroblogClient::statusesFriendsTimeline(const base::Text& sinceId, const base::Text& maxId, int count, int page, int baseApp, int feature)
{
    return call("statusesFriendsTimeline", {{"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}, {"baseApp", baseApp}, {"feature", feature}});
}

// Eight entries: both user_id and screen_name are always sent, empty or not.
http::HttpReply MicroblogClient::statusesUserTimeline(const base::Text& userId, const base::Text& screenName, const base::Text& sinceId, const base::Text& maxId, int count, int page, int baseApp, int feature)
{
    return call("statusesUserTimeline", {{"user_id", userId}, {"screen_name", screenName}, {"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}, {"baseApp", baseApp}, {"feature", feature}});
}

http::HttpReply MicroblogClient::statusesMentions(const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("statusesMentions", {{"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

http::HttpReply MicroblogClient::statusesCommentsTimeline(const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("statusesCommentsTimeline", {{"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

http::HttpReply MicroblogClient::statusesCommentsByMe(const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("statusesCommentsByMe", {{"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

http::HttpReply MicroblogClient::statusesCommentsToMe(const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("statusesCommentsToMe", {{"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

// The status is named by its text id; count and page are ints.
http::HttpReply MicroblogClient::statusesComments(const base::Text& id, int count, int page)
{
    return call("statusesComments", {{"id", id}, {"count", count}, {"page", page}});
}

// Several ids travel as one text value the caller prepares.
http::HttpReply MicroblogClient::statusesCounts(const base::Text& ids)
{
    return call("statusesCounts", {{"ids", ids}});
}

http::HttpReply MicroblogClient::statusesRepostTimeline(const base::Text& id, const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("statusesRepostTimeline", {{"id", id}, {"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

http::HttpReply MicroblogClient::statusesRepostByMe(const base::Text& id, const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("statusesRepostByMe", {{"id", id}, {"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

// The int flag keeps its camelCase name withNewStatus beside the snake_case since_id.
http::HttpReply MicroblogClient::statusesUnread(int withNewStatus, const base::Text& sinceId)
{
    return call("statusesUnread", {{"withNewStatus", withNewStatus}, {"since_id", sinceId}});
}

http::HttpReply MicroblogClient::statusesResetCount(int type)
{
    return call("statusesResetCount", {{"type", type}});
}

// Both type and language are text, so no set of allowed values is enforced here.
http::HttpReply MicroblogClient::emotions(const base::Text& type, const base::Text& language)
{
    return call("emotions", {{"type", type}, {"language", language}});
}

http::HttpReply MicroblogClient::statusesShow(const base::Text& id)
{
    return call("statusesShow", {{"id", id}});
}

// The reply from call is discarded, so the caller gets nothing to inspect; the entries are named
// userId and statusId in camelCase.
void MicroblogClient::openStatusPage(const base::Text& userId, const base::Text& statusId)
{
    call("openStatusPage", {{"userId", userId}, {"statusId", statusId}});
}

// The parameter is named longitude because long is a C++ keyword, yet the entry is still sent as
// long.
http::HttpReply MicroblogClient::statusesUpdate(const base::Text& status, const base::Text& inReplyToStatusId, const base::Text& lat, const base::Text& longitude, const base::Text& annotations)
{
    return call("statusesUpdate", {{"status", status}, {"in_reply_to_status_id", inReplyToStatusId}, {"lat", lat}, {"long", longitude}, {"annotations", annotations}});
}

// status is a non-const reference: after the call, the status entry of the local list, as it then
// stands, overwrites the caller's text.
http::HttpReply MicroblogClient::statusesUpload(base::Text& status, const base::Text& pic)
{
    Arguments arguments {{"status", status}, {"pic", pic}};
    http::HttpReply reply = call("statusesUpload", arguments);
    status = textArgument(arguments, "status");
    return reply;
}

http::HttpReply MicroblogClient::statusesDestroy(const base::Text& id)
{
    return call("statusesDestroy", {{"id", id}});
}

// isComment is an int, sent unchecked beside the text id and status.
http::HttpReply MicroblogClient::statusesRepost(const base::Text& id, const base::Text& status, int isComment)
{
    return call("statusesRepost", {{"id", id}, {"status", status}, {"isComment", isComment}});
}

// Five entries: cid names the comment replied to, and the two int flags are passed unchecked.
http::HttpReply MicroblogClient::statusesComment(const base::Text& id, const base::Text& comment, const base::Text& cid, int withoutMention, int commentOri)
{
    return call("statusesComment", {{"id", id}, {"comment", comment}, {"cid", cid}, {"withoutMention", withoutMention}, {"commentOri", commentOri}});
}

http::HttpReply MicroblogClient::statusesCommentDestroy(const base::Text& id)
{
    return call("statusesCommentDestroy", {{"id", id}});
}

http::HttpReply MicroblogClient::statusesCommentDestroyBatch(const base::Text& ids)
{
    return call("statusesCommentDestroyBatch", {{"ids", ids}});
}

// Same entries as statusesComment minus commentOri, listed as cid, comment, id.
http::HttpReply MicroblogClient::statusesReply(const base::Text& cid, const base::Text& comment, const base::Text& id, int withoutMention)
{
    return call("statusesReply", {{"cid", cid}, {"comment", comment}, {"id", id}, {"withoutMention", withoutMention}});
}

} // namespace microblog
