/*
 * Builds the catalogue of operation descriptions once, from small factory helpers that fill
 * OperationSpec, ArgumentSpec and CheckSpec fields. Argument helpers choose a kind (text or
 * number) and an entry rule. Wrappers such as otherwise and adjusted then change one field of a
 * finished spec, and the operation helpers choose the verb and delivery. Messages and fallback
 * texts are written in UTF-8 here and converted to GBK while the table is built, matching the GBK
 * argument texts they stand in for. The order of arguments in an operation is the order of its
 * entries and decides which otherwise argument is skipped.
 */
#include "microblog/Catalogue.h"

#include "base/Encoding.h"

namespace microblog {
namespace {

using Args = std::vector<ArgumentSpec>;
using Checks = std::vector<CheckSpec>;

base::Text gbk(std::string_view utf8)
{
    // Runs once per message or fallback, while the catalogue is built.
    return base::utf8ToGbkLossy(utf8);
}

ArgumentSpec argument(std::string name, ArgumentKind kind, EntryRule rule)
{
    // Every field other than name, kind and rule keeps its default member value.
    ArgumentSpec result;
    result.name = std::move(name);
    result.kind = kind;
    result.rule = rule;
    return result;
}

ArgumentSpec always(std::string name)
{
    // A text sent even when empty, as "name=".
    return argument(std::move(name), ArgumentKind::Text, EntryRule::Always);
}

ArgumentSpec ifSet(std::string name, std::string entryName = {})
{
    // An empty entryName keeps the argument's own name in the entry.
    ArgumentSpec result = argument(std::move(name), ArgumentKind::Text, EntryRule::IfSet);
    result.entryName = std::move(entryName);
    return result;
}

ArgumentSpec alwaysNumber(std::string name)
{
    // A missing number is sent as "name=0".
    return argument(std::move(name), ArgumentKind::Number, EntryRule::Always);
}

ArgumentSpec positive(std::string name)
{
    // Zero, negative or missing numbers give no entry.
    return argument(std::move(name), ArgumentKind::Number, EntryRule::IfPositive);
}

ArgumentSpec range(std::string name, int low, int high, std::string entryName = {}, EntryRule rule = EntryRule::InRange)
{
    // Inclusive bounds; for count with 2 and 200, a count of 1 or 500 is not sent at all.
    ArgumentSpec result = argument(std::move(name), ArgumentKind::Number, rule);
    result.entryName = std::move(entryName);
    result.low = low;
    result.high = high;
    return result;
}

ArgumentSpec rangeLessOne(std::string name, int low, int high)
{
    // Maps 1..high onto 0..high-1, and anything outside gives no entry.
    return range(std::move(name), low, high, {}, EntryRule::InRangeLessOne);
}

ArgumentSpec flag(std::string name, base::Text fixedEntry)
{
    // The fixed entry is sent only when the number is exactly 1.
    ArgumentSpec result = argument(std::move(name), ArgumentKind::Number, EntryRule::Flag);
    result.fixedEntry = std::move(fixedEntry);
    return result;
}

ArgumentSpec zeroOrOne(std::string name, std::string entryName)
{
    // Always sends "entryName=1" or "entryName=0"; any value but 1 gives 0.
    ArgumentSpec result = argument(std::move(name), ArgumentKind::Number, EntryRule::Switch);
    result.entryName = std::move(entryName);
    return result;
}

ArgumentSpec gender(std::string name)
{
    // Sent only for "m" or "f".
    return argument(std::move(name), ArgumentKind::Text, EntryRule::Gender);
}

ArgumentSpec inPath(std::string name)
{
    // The value only fills "{name}" in the path and never becomes an entry.
    return argument(std::move(name), ArgumentKind::Text, EntryRule::PathOnly);
}

ArgumentSpec otherwise(ArgumentSpec result)
{
    // Skipped by buildEntries when the argument evaluated just before it produced an entry.
    result.otherwise = true;
    return result;
}

ArgumentSpec adjusted(ArgumentSpec result, Adjustment adjustment, std::string_view fallbackUtf8 = {})
{
    result.adjustment = adjustment;
    // The fallback is stored as GBK; BackslashToSlash specs get the converted empty default, which
    // adjusted() in the rules never reads.
    result.fallback = gbk(fallbackUtf8);
    return result;
}

Args join(std::initializer_list<Args> parts)
{
    Args joined;
    // Parts are concatenated in the given order, and repeated names are kept.
    for (const Args& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// since_id, max_id (if set), count, page (if > 0): the paging of the listing operations.
Args paging()
{
    return {ifSet("since_id"), ifSet("max_id"), positive("count"), positive("page")};
}

// user_id when set, otherwise screen_name (sent even when empty unless a check refuses first).
Args userKey()
{
    return {ifSet("user_id"), otherwise(always("screen_name"))};
}

CheckSpec check(CheckKind kind, std::vector<std::string> arguments, std::string_view messageUtf8)
{
    // limit, low, high and beforeAuthorisation keep their defaults here; the helpers below set the
    // ones their kind reads.
    CheckSpec result;
    result.kind = kind;
    result.arguments = std::move(arguments);
    result.message = gbk(messageUtf8);
    return result;
}

CheckSpec longerThan(std::string argument, int limit, std::string_view messageUtf8, bool beforeAuthorisation = false)
{
    // Compares the size() of the argument's text with limit, so a text of exactly limit passes.
    CheckSpec result = check(CheckKind::LongerThan, {std::move(argument)}, messageUtf8);
    result.limit = limit;
    result.beforeAuthorisation = beforeAuthorisation;
    return result;
}

CheckSpec allEmpty(std::vector<std::string> arguments, std::string_view messageUtf8)
{
    return check(CheckKind::AllEmpty, std::move(arguments), messageUtf8);
}

CheckSpec outsideRange(std::string argument, int low, int high, std::string_view messageUtf8)
{
    // Inclusive bounds; a missing argument reads 0 and is refused when low is above 0.
    CheckSpec result = check(CheckKind::OutsideRange, {std::move(argument)}, messageUtf8);
    result.low = low;
    result.high = high;
    return result;
}

CheckSpec userKeyGiven(std::string_view messageUtf8 = "参数为空")
{
    // Refuses only when both user_id and screen_name are empty.
    return allEmpty({"user_id", "screen_name"}, messageUtf8);
}

OperationSpec get(std::string name, std::string path, Args arguments = {}, Checks checks = {})
{
    // Verb, delivery and appendFormat keep their defaults; post, del, upload and special all start
    // from this.
    OperationSpec result;
    result.name = std::move(name);
    result.path = std::move(path);
    result.arguments = std::move(arguments);
    result.checks = std::move(checks);
    return result;
}

OperationSpec post(std::string name, std::string path, Args arguments = {}, Checks checks = {})
{
    OperationSpec result = get(std::move(name), std::move(path), std::move(arguments), std::move(checks));
    result.verb = Verb::Post;
    return result;
}

OperationSpec del(std::string name, std::string path, Args arguments = {})
{
    // No checks can be given for a delete.
    OperationSpec result = get(std::move(name), std::move(path), std::move(arguments));
    result.verb = Verb::Delete;
    return result;
}

OperationSpec upload(std::string name, std::string path, Args arguments, Checks checks = {})
{
    OperationSpec result = post(std::move(name), std::move(path), std::move(arguments), std::move(checks));
    // A post whose delivery is Upload.
    result.delivery = Delivery::Upload;
    return result;
}

OperationSpec special(std::string name, Delivery delivery, std::string path, Args arguments)
{
    OperationSpec result = get(std::move(name), std::move(path), std::move(arguments));
    result.delivery = delivery;
    // appendFormat is true only for Emotions. So "help/test.json" and
    // "{userId}/statuses/{statusId}" are used as they stand, with their placeholders filled by
    // operationPath.
    result.appendFormat = delivery == Delivery::Emotions;
    return result;
}

OperationSpec withoutFormat(OperationSpec result)
{
    // For a path that already ends in ".json", so no format is added after it.
    result.appendFormat = false;
    return result;
}

std::vector<OperationSpec> buildCatalogue()
{
    // Shared by statusesFriends, statusesFollowers, friendsIds and followersIds; count is sent
    // only within 2..200.
    const Args friendsArgs = join({userKey(), {ifSet("cursor"), range("count", 2, 200)}});
    const Checks friendsChecks = {userKeyGiven("user_id、screen_name这两个参数二者至少要提供一个")};
    const Args shortUrlListing = join({{always("url_short")}, paging()});
    // base_app is sent only when baseApp is non-empty, and with its text as given.
    const Args trendPeriod = {ifSet("baseApp", "base_app")};
    const Args pageAndCount = {positive("page"), positive("count")};
    // Worked cases. In accountUpdatePrivacy, geo 2 sends "geo=1" and geo 0 sends nothing. In
    // friendshipsShow, target_id "5" skips target_screen_name. source_id is not an otherwise
    // argument, so it always resets the chain: when it is set, source_screen_name is skipped. In
    // statusesUpdate, lat "39.9" with long empty is refused by the second location check. In
    // statusesUserTimeline, user_id and screen_name are both sent when both are set, since neither
    // is an otherwise argument.
    return {
        get("accountVerifyCredentials", "account/verify_credentials."),
        get("statusesPublicTimeline", "statuses/public_timeline.", {range("count", 1, 200), flag("baseApp", "base_app=1")}),
        get("statusesFriendsTimeline", "statuses/friends_timeline.",
            join({paging(), {flag("baseApp", "base_app=1"), range("feature", 1, 4)}})),
        get("statusesUserTimeline", "statuses/user_timeline.",
            join({{ifSet("user_id"), ifSet("screen_name")}, paging(), {flag("baseApp", "base_app=1"), range("feature", 1, 4)}})),
        get("statusesMentions", "statuses/mentions.", paging()),
        get("statusesCommentsTimeline", "statuses/comments_timeline.", paging()),
        get("statusesCommentsByMe", "statuses/comments_by_me.", paging()),
        get("statusesCommentsToMe", "statuses/comments_to_me.", paging()),
        get("statusesComments", "statuses/comments.", {always("id"), positive("count"), positive("page")}),
        get("statusesCounts", "statuses/counts.", {always("ids")}),
        get("statusesRepostTimeline", "statuses/repost_timeline.", join({{always("id")}, paging()})),
        get("statusesRepostByMe", "statuses/repost_by_me.", join({{always("id")}, paging()})),
        get("statusesUnread", "statuses/unread.", {ifSet("since_id"), flag("withNewStatus", "with_new_status=1")}),
        get("statusesResetCount", "statuses/reset_count.", {alwaysNumber("type")}, {outsideRange("type", 1, 4, "错误的type范围")}),
        special("emotions", Delivery::Emotions, "emotions.", {ifSet("type"), ifSet("language")}),
        get("statusesShow", "statuses/show/{id}.", {inPath("id")}),
        special("openStatusPage", Delivery::OpenInBrowser, "{userId}/statuses/{statusId}", {inPath("userId"), inPath("statusId")}),
        post("statusesUpdate", "statuses/update.",
            {ifSet("status"), ifSet("in_reply_to_status_id"), ifSet("lat"), ifSet("long"), ifSet("annotations")},
            {longerThan("status", 240, "status长度超过140字(中文)"), longerThan("annotations", 512, "元数据长度超过512个字符"),
                check(CheckKind::EmptyWhileOtherSet, {"lat", "long"}, "纬度数据错误"),
                check(CheckKind::EmptyWhileOtherSet, {"long", "lat"}, "经度数据错误")}),
        upload("statusesUpload", "statuses/upload.",
            {adjusted(always("status"), Adjustment::FallbackWhenBlank, "分享图片"), always("pic")},
            {longerThan("status", 240, "长度超过140字(中文)")}),
        post("statusesDestroy", "statuses/destroy/{id}.", {inPath("id")}),
        post("statusesRepost", "statuses/repost.",
            {always("id"), adjusted(always("status"), Adjustment::FallbackWhenEmpty, "转发微博"), range("isComment", 1, 3, "is_comment")}),
        post("statusesComment", "statuses/comment.",
            {always("id"), always("comment"), ifSet("cid"), flag("withoutMention", "without_mention=1"), flag("commentOri", "comment_ori=1")}),
        post("statusesCommentDestroy", "statuses/destroy/comment_destroy/{id}.", {inPath("id")}),
        post("statusesCommentDestroyBatch", "statuses/comment/destroy_batch.", {always("ids")}),
        post("statusesReply", "statuses/reply.",
            {always("cid"), always("comment"), always("id"), flag("withoutMention", "without_mention=1")},
            {longerThan("comment", 240, "长度超过140字(中文)")}),
        get("usersShow", "users/show.", userKey(), {userKeyGiven()}),
        get("statusesFriends", "statuses/friends.", friendsArgs, friendsChecks),
        get("statusesFollowers", "statuses/followers.", friendsArgs, friendsChecks),
        get("usersHot", "users/hot.", {ifSet("category")}),
        post("userFriendsUpdateRemark", "user/friends/update_remark.", {always("user_id"), always("remark")}),
        get("usersSuggestions", "users/suggestions.", {zeroOrOne("withReason", "with_reason")}),
        post("friendshipsCreate", "friendships/create.", userKey(), {userKeyGiven()}),
        post("friendshipsDestroy", "friendships/destroy.", userKey()),
        get("friendshipsExists", "friendships/exists.", {always("user_a"), always("user_b")}),
        get("friendshipsShow", "friendships/show.",
            {ifSet("target_id"), otherwise(always("target_screen_name")), ifSet("source_id"), otherwise(ifSet("source_screen_name"))},
            {allEmpty({"target_id", "target_screen_name"}, "参数为空")}),
        upload("accountUpdateProfileImage", "account/update_profile_image.", {always("image")}),
        upload("statusesUploadPic", "statuses/upload_pic.", {always("pic"), flag("printMark", "print_mark=0")}),
        post("statusesUploadUrlText", "statuses/upload_url_text.",
            {always("status"), ifSet("pic_id"), otherwise(adjusted(always("url"), Adjustment::BackslashToSlash))},
            {allEmpty({"pic_id", "url"}, "参数为空")}),
        get("trends", "trends.", join({{always("user_id")}, pageAndCount})),
        get("trendsStatuses", "trends/statuses.", {always("trend_name")}),
        post("trendsFollow", "trends/follow.", {always("trend_name")}),
        del("trendsDestroy", "trends/destroy.", {always("trend_id")}),
        get("trendsHourly", "trends/hourly.", trendPeriod),
        get("trendsDaily", "trends/daily.", trendPeriod),
        get("trendsWeekly", "trends/weekly.", trendPeriod),
        get("friendsIds", "friends/ids.", friendsArgs, friendsChecks),
        get("followersIds", "followers/ids.", friendsArgs, friendsChecks),
        post("accountUpdatePrivacy", "account/update_privacy.",
            {rangeLessOne("comment", 1, 2), rangeLessOne("message", 1, 2), rangeLessOne("realname", 1, 2),
                rangeLessOne("geo", 1, 2), rangeLessOne("badge", 1, 2)}),
        get("accountGetPrivacy", "account/get_privacy."),
        post("blocksCreate", "blocks/create.", userKey()),
        del("blocksDestroy", "blocks/destroy.", userKey()),
        get("blocksExists", "blocks/exists.", userKey()),
        get("blocksBlocking", "blocks/blocking.", pageAndCount),
        get("blocksBlockingIds", "blocks/blocking/ids.", pageAndCount),
        get("tags", "tags.", join({{always("user_id")}, pageAndCount})),
        post("tagsCreate", "tags/create.", {always("tags")}),
        get("tagsSuggestions", "tags/suggestions.", {range("count", 2, 10)}),
        post("tagsDestroy", "tags/destroy.", {always("tag_id")}),
        post("tagsDestroyBatch", "tags/destroy_batch.", {always("ids")}),
        get("accountRateLimitStatus", "account/rate_limit_status."),
        // One field per call: the first one given is the only one sent.
        post("accountUpdateProfile", "account/update_profile.",
            {ifSet("name"), otherwise(gender("gender")), otherwise(ifSet("province")), otherwise(ifSet("city")),
                otherwise(ifSet("description"))},
            {allEmpty({"name", "gender", "province", "city", "description"}, "update_profile参数必选其一"),
                longerThan("name", 20, "昵称长度不超过20个字符"), longerThan("description", 140, "个人描述长度不超过70个汉字")}),
        get("searchSuggestionsAtUsers", "search/suggestions/at_users.",
            {always("q"), zeroOrOne("type", "type"), positive("count"), rangeLessOne("range", 1, 3)}),
        get("favorites", "favorites.", {positive("page")}),
        post("favoritesCreate", "favorites/create.", {always("id")}),
        post("favoritesDestroy", "favorites/destroy/{id}.", {inPath("id")}),
        post("favoritesDestroyBatch", "favorites/destroy_batch.", {always("ids")}),
        // The received private messages, paged like the other listings.
        get("pagedListing", "direct_messages.", paging()),
        post("directMessagesNew", "direct_messages/new.", {always("id"), always("text"), ifSet("user_id"), otherwise(ifSet("screen_name"))},
            {longerThan("text", 599, "长度超过299字(中文)", true)}),
        post("directMessagesDestroy", "direct_messages/destroy/{id}.", {always("id")}),
        post("directMessagesDestroyBatch", "direct_messages/destroy_batch.", {always("ids")}),
        special("helpTest", Delivery::HelpTest, "help/test.json", {}),
        withoutFormat(get("search", "search.json", {always("q"), positive("page"), positive("rpp"), ifSet("geocode")})),
        get("usersSearch", "users/search.",
            {always("q"), flag("snick", "snick=1"), flag("sdomain", "sdomain=1"), flag("sintro", "sintro=1"), ifSet("province"),
                ifSet("city"), gender("gender"), ifSet("comorsch"), range("sort", 1, 2), positive("page"), positive("count"),
                flag("baseApp", "base_app=1")}),
        get("badges", "badges.", {ifSet("uid"), positive("count"), positive("page")}),
        get("shortUrlExpand", "short_url/expand.", {always("url_short")}),
        get("shortUrlShorten", "short_url/shorten.", {always("url_long")}),
        get("shortUrlClicks", "short_url/clicks.", {always("url_short")}),
        get("shortUrlShareCounts", "short_url/share/counts.", {always("url_short")}),
        get("shortUrlShareStatuses", "short_url/share/statuses.", shortUrlListing),
        get("shortUrlCommentCounts", "short_url/comment/counts.", {always("url_short")}),
        get("shortUrlCommentComments", "short_url/comment/comments.", shortUrlListing),
        get("badgesList", "badges/list.", {positive("count"), positive("page")}),
    };
}

} // namespace

const std::vector<OperationSpec>& catalogue()
{
    // A function-local static is built on first use, with initialisation that is thread-safe since
    // C++11. References and pointers into it stay valid for the rest of the program.
    static const std::vector<OperationSpec> operations = buildCatalogue();
    return operations;
}

} // namespace microblog
