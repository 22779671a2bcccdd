/*
 * Each method packs its parameters into an argument list of name/value entries and passes that
 * list, with the operation's name, to call, returning call's reply as is. The names in the list
 * are the ones written there and often differ from the C++ names: userId travels as user_id and
 * userA as user_a. No method checks or converts a value: text and integers enter the list as
 * given, empty text included. Only statusesUploadUrlText keeps its list after the call, to copy
 * one entry back into the caller's variable.
 */
#include "microblog/MicroblogClient.h"

#include "microblog/ArgumentRules.h"

// The typed faces of the catalogue operations, from users and relations to short addresses.
namespace microblog {

// Both identifiers go into the list even when one is empty; this method does not choose between
// user_id and screen_name.
http::HttpReply MicroblogClient::usersShow(const base::Text& userId, const base::Text& screenName)
{
    return call("usersShow", {{"user_id", userId}, {"screen_name", screenName}});
}

// cursor travels as text while count stays an int, so one list mixes value types;
// statusesFollowers, friendsIds and followersIds send the same four entries.
http::HttpReply MicroblogClient::statusesFriends(const base::Text& userId, const base::Text& screenName, const base::Text& cursor, int count)
{
    return call("statusesFriends", {{"user_id", userId}, {"screen_name", screenName}, {"cursor", cursor}, {"count", count}});
}

http::HttpReply MicroblogClient::statusesFollowers(const base::Text& userId, const base::Text& screenName, const base::Text& cursor, int count)
{
    return call("statusesFollowers", {{"user_id", userId}, {"screen_name", screenName}, {"cursor", cursor}, {"count", count}});
}

http::HttpReply MicroblogClient::usersHot(const base::Text& category)
{
    return call("usersHot", {{"category", category}});
}

// Nothing here limits the remark's length or content; it goes out as one text entry beside
// user_id.
http::HttpReply MicroblogClient::userFriendsUpdateRemark(const base::Text& userId, const base::Text& remark)
{
    return call("userFriendsUpdateRemark", {{"user_id", userId}, {"remark", remark}});
}

// The flag keeps its camelCase name withReason in the list, unlike the snake_case entries such as
// user_id elsewhere in this file.
http::HttpReply MicroblogClient::usersSuggestions(int withReason)
{
    return call("usersSuggestions", {{"withReason", withReason}});
}

http::HttpReply MicroblogClient::friendshipsCreate(const base::Text& userId, const base::Text& screenName)
{
    return call("friendshipsCreate", {{"user_id", userId}, {"screen_name", screenName}});
}

http::HttpReply MicroblogClient::friendshipsDestroy(const base::Text& userId, const base::Text& screenName)
{
    return call("friendshipsDestroy", {{"user_id", userId}, {"screen_name", screenName}});
}

// The two users fill user_a and user_b in argument order, so swapping the arguments swaps the
// entries the operation compares.
http::HttpReply MicroblogClient::friendshipsExists(const base::Text& userA, const base::Text& userB)
{
    return call("friendshipsExists", {{"user_a", userA}, {"user_b", userB}});
}

// All four source and target entries are always present; an empty id next to a filled screen name
// is passed along unchanged.
http::HttpReply MicroblogClient::friendshipsShow(const base::Text& sourceId, const base::Text& sourceScreenName, const base::Text& targetId, const base::Text& targetScreenName)
{
    return call("friendshipsShow", {{"source_id", sourceId}, {"source_screen_name", sourceScreenName}, {"target_id", targetId}, {"target_screen_name", targetScreenName}});
}

// The image is a single text entry; this method adds no file handling of its own.
http::HttpReply MicroblogClient::accountUpdateProfileImage(const base::Text& image)
{
    return call("accountUpdateProfileImage", {{"image", image}});
}

// printMark is an int entry beside the text pic, passed without checking its range.
http::HttpReply MicroblogClient::statusesUploadPic(const base::Text& pic, int printMark)
{
    return call("statusesUploadPic", {{"pic", pic}, {"printMark", printMark}});
}

// url is a non-const reference because the caller gets back whatever the url entry holds once call
// returns; if the list is left untouched, url comes back as given.
http::HttpReply MicroblogClient::statusesUploadUrlText(const base::Text& status, const base::Text& picId, base::Text& url)
{
    // A named local rather than a temporary, so the list can still be read after call returns.
    Arguments arguments {{"status", status}, {"pic_id", picId}, {"url", url}};
    http::HttpReply reply = call("statusesUploadUrlText", arguments);
    // Copied after the call and before returning, whatever the reply holds.
    url = textArgument(arguments, "url");
    return reply;
}

// page and count are ints; user_id is text, so ids are not bound by int range.
http::HttpReply MicroblogClient::trends(const base::Text& userId, int page, int count)
{
    return call("trends", {{"user_id", userId}, {"page", page}, {"count", count}});
}

http::HttpReply MicroblogClient::trendsStatuses(const base::Text& trendName)
{
    return call("trendsStatuses", {{"trend_name", trendName}});
}

http::HttpReply MicroblogClient::trendsFollow(const base::Text& trendName)
{
    return call("trendsFollow", {{"trend_name", trendName}});
}

// Removal goes by trend_id, whereas trendsFollow and trendsStatuses take trend_name, so a caller
// needs the id rather than the name here.
http::HttpReply MicroblogClient::trendsDestroy(const base::Text& trendId)
{
    return call("trendsDestroy", {{"trend_id", trendId}});
}

// baseApp is sent as text here and in trendsDaily and trendsWeekly, but as an int in usersSearch.
http::HttpReply MicroblogClient::trendsHourly(const base::Text& baseApp)
{
    return call("trendsHourly", {{"baseApp", baseApp}});
}

http::HttpReply MicroblogClient::trendsDaily(const base::Text& baseApp)
{
    return call("trendsDaily", {{"baseApp", baseApp}});
}

http::HttpReply MicroblogClient::trendsWeekly(const base::Text& baseApp)
{
    return call("trendsWeekly", {{"baseApp", baseApp}});
}

http::HttpReply MicroblogClient::friendsIds(const base::Text& userId, const base::Text& screenName, const base::Text& cursor, int count)
{
    return call("friendsIds", {{"user_id", userId}, {"screen_name", screenName}, {"cursor", cursor}, {"count", count}});
}

http::HttpReply MicroblogClient::followersIds(const base::Text& userId, const base::Text& screenName, const base::Text& cursor, int count)
{
    return call("followersIds", {{"user_id", userId}, {"screen_name", screenName}, {"cursor", cursor}, {"count", count}});
}

// Five ints in the fixed order comment, message, realname, geo, badge; the types cannot catch two
// swapped arguments.
http::HttpReply MicroblogClient::accountUpdatePrivacy(int comment, int message, int realname, int geo, int badge)
{
    return call("accountUpdatePrivacy", {{"comment", comment}, {"message", message}, {"realname", realname}, {"geo", geo}, {"badge", badge}});
}

// An empty list: call receives only the operation name.
http::HttpReply MicroblogClient::accountGetPrivacy()
{
    return call("accountGetPrivacy", {});
}

http::HttpReply MicroblogClient::blocksCreate(const base::Text& userId, const base::Text& screenName)
{
    return call("blocksCreate", {{"user_id", userId}, {"screen_name", screenName}});
}

http::HttpReply MicroblogClient::blocksDestroy(const base::Text& userId, const base::Text& screenName)
{
    return call("blocksDestroy", {{"user_id", userId}, {"screen_name", screenName}});
}

http::HttpReply MicroblogClient::blocksExists(const base::Text& userId, const base::Text& screenName)
{
    return call("blocksExists", {{"user_id", userId}, {"screen_name", screenName}});
}

// blocksBlockingIds takes the same page and count entries; both are plain ints.
http::HttpReply MicroblogClient::blocksBlocking(int page, int count)
{
    return call("blocksBlocking", {{"page", page}, {"count", count}});
}

http::HttpReply MicroblogClient::blocksBlockingIds(int page, int count)
{
    return call("blocksBlockingIds", {{"page", page}, {"count", count}});
}

http::HttpReply MicroblogClient::tags(const base::Text& userId, int page, int count)
{
    return call("tags", {{"user_id", userId}, {"page", page}, {"count", count}});
}

// Several tags travel as one text value prepared by the caller; nothing here splits or counts
// them.
http::HttpReply MicroblogClient::tagsCreate(const base::Text& tags)
{
    return call("tagsCreate", {{"tags", tags}});
}

http::HttpReply MicroblogClient::tagsSuggestions(int count)
{
    return call("tagsSuggestions", {{"count", count}});
}

http::HttpReply MicroblogClient::tagsDestroy(const base::Text& tagId)
{
    return call("tagsDestroy", {{"tag_id", tagId}});
}

// ids is one text value; as in favoritesDestroyBatch and directMessagesDestroyBatch, joining
// several ids into it is the caller's job.
http::HttpReply MicroblogClient::tagsDestroyBatch(const base::Text& ids)
{
    return call("tagsDestroyBatch", {{"ids", ids}});
}

http::HttpReply MicroblogClient::accountRateLimitStatus()
{
    return call("accountRateLimitStatus", {});
}

// All five profile fields are sent, empty ones included; this method does not leave out the fields
// the caller did not fill.
http::HttpReply MicroblogClient::accountUpdateProfile(const base::Text& name, const base::Text& gender, const base::Text& province, const base::Text& city, const base::Text& description)
{
    return call("accountUpdateProfile", {{"name", name}, {"gender", gender}, {"province", province}, {"city", city}, {"description", description}});
}

// q is text, while count, type and range are ints passed without checking.
http::HttpReply MicroblogClient::searchSuggestionsAtUsers(const base::Text& q, int count, int type, int range)
{
    return call("searchSuggestionsAtUsers", {{"q", q}, {"count", count}, {"type", type}, {"range", range}});
}

http::HttpReply MicroblogClient::favorites(int page)
{
    return call("favorites", {{"page", page}});
}

http::HttpReply MicroblogClient::favoritesCreate(const base::Text& id)
{
    return call("favoritesCreate", {{"id", id}});
}

http::HttpReply MicroblogClient::favoritesDestroy(const base::Text& id)
{
    return call("favoritesDestroy", {{"id", id}});
}

http::HttpReply MicroblogClient::favoritesDestroyBatch(const base::Text& ids)
{
    return call("favoritesDestroyBatch", {{"ids", ids}});
}

// since_id and max_id are text, so ids wider than an int pass as digits.
http::HttpReply MicroblogClient::pagedListing(const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("pagedListing", {{"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

// Both id and user_id go out together with screen_name; choosing the recipient is not done here.
http::HttpReply MicroblogClient::directMessagesNew(const base::Text& id, const base::Text& text, const base::Text& userId, const base::Text& screenName)
{
    return call("directMessagesNew", {{"id", id}, {"text", text}, {"user_id", userId}, {"screen_name", screenName}});
}

http::HttpReply MicroblogClient::directMessagesDestroy(const base::Text& id)
{
    return call("directMessagesDestroy", {{"id", id}});
}

http::HttpReply MicroblogClient::directMessagesDestroyBatch(const base::Text& ids)
{
    return call("directMessagesDestroyBatch", {{"ids", ids}});
}

http::HttpReply MicroblogClient::helpTest()
{
    return call("helpTest", {});
}

// The page size is named rpp here rather than count; geocode is passed as one text value.
http::HttpReply MicroblogClient::search(const base::Text& q, int page, int rpp, const base::Text& geocode)
{
    return call("search", {{"q", q}, {"page", page}, {"rpp", rpp}, {"geocode", geocode}});
}

// Twelve entries in parameter order: the int flags snick, sdomain and sintro sit between q and the
// text filters, so a misplaced argument of the same type is not caught.
http::HttpReply MicroblogClient::usersSearch(const base::Text& q, int snick, int sdomain, int sintro, const base::Text& province, const base::Text& city, const base::Text& gender, const base::Text& comorsch, int sort, int page, int count, int baseApp)
{
    return call("usersSearch", {{"q", q}, {"snick", snick}, {"sdomain", sdomain}, {"sintro", sintro}, {"province", province}, {"city", city}, {"gender", gender}, {"comorsch", comorsch}, {"sort", sort}, {"page", page}, {"count", count}, {"baseApp", baseApp}});
}

// The user is sent as uid, not user_id.
http::HttpReply MicroblogClient::badges(const base::Text& uid, int count, int page)
{
    return call("badges", {{"uid", uid}, {"count", count}, {"page", page}});
}

http::HttpReply MicroblogClient::shortUrlExpand(const base::Text& urlShort)
{
    return call("shortUrlExpand", {{"url_short", urlShort}});
}

// The long address goes out as url_long; the other short-address methods send url_short.
http::HttpReply MicroblogClient::shortUrlShorten(const base::Text& urlLong)
{
    return call("shortUrlShorten", {{"url_long", urlLong}});
}

http::HttpReply MicroblogClient::shortUrlClicks(const base::Text& urlShort)
{
    return call("shortUrlClicks", {{"url_short", urlShort}});
}

http::HttpReply MicroblogClient::shortUrlShareCounts(const base::Text& urlShort)
{
    return call("shortUrlShareCounts", {{"url_short", urlShort}});
}

// Same paging entries as pagedListing, preceded by url_short.
http::HttpReply MicroblogClient::shortUrlShareStatuses(const base::Text& urlShort, const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("shortUrlShareStatuses", {{"url_short", urlShort}, {"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

http::HttpReply MicroblogClient::shortUrlCommentCounts(const base::Text& urlShort)
{
    return call("shortUrlCommentCounts", {{"url_short", urlShort}});
}

http::HttpReply MicroblogClient::shortUrlCommentComments(const base::Text& urlShort, const base::Text& sinceId, const base::Text& maxId, int count, int page)
{
    return call("shortUrlCommentComments", {{"url_short", urlShort}, {"since_id", sinceId}, {"max_id", maxId}, {"count", count}, {"page", page}});
}

// Only paging entries; no user is named.
http::HttpReply MicroblogClient::badgesList(int count, int page)
{
    return call("badgesList", {{"count", count}, {"page", page}});
}

} // namespace microblog
