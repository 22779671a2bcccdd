#pragma once
// The session with the microblog service: the application's credentials, the user's token pair, the
// answer format, the authorisation flow and one operation per API method. Calls from several threads
// never overlap: every public operation holds the client's lock for its whole exchange.
#include "base/Text.h"
#include "http/HttpClient.h"
#include "http/HttpReply.h"
#include "microblog/OAuthSigner.h"
#include "microblog/OperationSpec.h"

#include <mutex>
#include <string_view>

namespace microblog {

class MicroblogClient {
public:
    // Session states as state() reports them.
    static constexpr int kNotCreated = -1;
    static constexpr int kCreated = 0;
    static constexpr int kPending = 1; // a request token is held, waiting for the user's verifier
    static constexpr int kAuthorised = 2;

    // Sends through `transport` (which must outlive the client) to the service rooted at `apiBase`
    // (ending in "/"). Starts NotCreated with the format "xml".
    explicit MicroblogClient(const http::HttpClient& transport, base::Text apiBase);

    // The same, rooted at the api_base setting.
    explicit MicroblogClient(const http::HttpClient& transport);

    // From NotCreated: stores both and moves to Created, or resets and gives false when either is empty.
    // On any other state: alerts "您已创建新浪微博类，请注销创建再重新创建" and gives false, changing nothing.
    bool create(const base::Text& appKey, const base::Text& appSecret);

    // create() with the app_key and app_secret settings.
    bool createFromSettings();

    // The session state (kNotCreated .. kAuthorised).
    int state() const;

    // Copies of the user's token pair.
    void tokenPair(base::Text& token, base::Text& tokenSecret) const;

    // Copies of the application key and secret.
    void appKeyPair(base::Text& key, base::Text& secret) const;

    // 1 chooses "json", anything else "xml"; returns the new format.
    base::Text setFormat(int which);

    // The answer format appended to the API paths.
    base::Text format() const;

    // The last authorisation page address, empty until requestAuthorisation() made one.
    base::Text authoriseUrl() const;

    // Resumes a session from a stored token pair: Authorised when the service answers the credential
    // check with an account record holding an id. No answer at all: back to Created (the pair stays
    // stored). Any other answer (an error document): state and pair as they were,
    // lastError() "服务应答无效". NotCreated refuses with "您未创建SDK".
    bool restoreSession(const base::Text& token, const base::Text& tokenSecret);

    // Back to NotCreated: credentials and token pair emptied, format "xml", no authorisation address.
    void reset();

    // Fetches a request token and returns the authorisation page address (opened in the browser unless
    // `noBrowser`); moves to Pending. In Pending without `renew` returns the stored address unsent.
    // Refusals give an empty text and set lastError(); an answer without both token values is one
    // ("服务应答无效"), leaving state and pair as they were.
    base::Text requestAuthorisation(int noBrowser = 0, int renew = 0);

    // Exchanges the user's verifier (spaces deleted) for the access token pair; moves Pending to
    // Authorised. Refusals give false and set lastError(); an answer without both token values is one
    // ("服务应答无效"), leaving Pending and the request pair as they were.
    bool completeAuthorisation(const base::Text& verifier);

    // Every operation first empties the calling thread's lastError(); a refusal sets it. The API
    // operations also carry the reason in the reply's `error`.
    // The API operations. Each one, unless said otherwise, needs an authorised session (else lastError()
    // "您未创建SDK" or "您未授权"), refuses bad arguments with the message of its check in lastError(),
    // sends a signed request and returns the answer unparsed; a refusal gives an empty reply and sends
    // nothing. Entries named below are sent in that order, each value percent-encoded once.
    // GET account/verify_credentials.: the signed-in account.
    http::HttpReply accountVerifyCredentials();
    // GET statuses/public_timeline.: count sent when 1..200, "base_app=1" when baseApp is 1.
    http::HttpReply statusesPublicTimeline(int count = 0, int baseApp = 0);
    // GET statuses/friends_timeline.: since_id, max_id when set; count, page when > 0; "base_app=1" when baseApp is 1; feature when 1..4.
    http::HttpReply statusesFriendsTimeline(const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0, int baseApp = 0, int feature = 0);
    // GET statuses/user_timeline.: user_id, screen_name, since_id, max_id when set; count, page when > 0; base_app flag; feature when 1..4.
    http::HttpReply statusesUserTimeline(const base::Text& userId = {}, const base::Text& screenName = {}, const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0, int baseApp = 0, int feature = 0);
    // GET statuses/mentions.: since_id, max_id when set; count, page when > 0.
    http::HttpReply statusesMentions(const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET statuses/comments_timeline.: paged as statusesMentions.
    http::HttpReply statusesCommentsTimeline(const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET statuses/comments_by_me.: paged as statusesMentions.
    http::HttpReply statusesCommentsByMe(const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET statuses/comments_to_me.: paged as statusesMentions.
    http::HttpReply statusesCommentsToMe(const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET statuses/comments.: id always; count, page when > 0.
    http::HttpReply statusesComments(const base::Text& id, int count = 0, int page = 0);
    // GET statuses/counts.: ids always.
    http::HttpReply statusesCounts(const base::Text& ids);
    // GET statuses/repost_timeline.: id always, then paged as statusesMentions.
    http::HttpReply statusesRepostTimeline(const base::Text& id, const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET statuses/repost_by_me.: as statusesRepostTimeline.
    http::HttpReply statusesRepostByMe(const base::Text& id, const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET statuses/unread.: since_id when set, then "with_new_status=1" when withNewStatus is 1.
    http::HttpReply statusesUnread(int withNewStatus = 0, const base::Text& sinceId = {});
    // GET statuses/reset_count.: type; outside 1..4 refused with "错误的type范围".
    http::HttpReply statusesResetCount(int type);
    // Unsigned GET emotions.<format>?source=<key>[&type=][&language=], values percent-encoded; needs only a created session.
    http::HttpReply emotions(const base::Text& type = {}, const base::Text& language = {});
    // GET statuses/show/<id>.: no entries.
    http::HttpReply statusesShow(const base::Text& id);
    // Opens <API base><userId>/statuses/<statusId>?source=<key> in the browser when authorised (ids percent-encoded).
    void openStatusPage(const base::Text& userId, const base::Text& statusId);
    // POST statuses/update.: status over 240 bytes, annotations over 512 bytes, lat without long or long without lat are refused.
    http::HttpReply statusesUpdate(const base::Text& status, const base::Text& inReplyToStatusId = {}, const base::Text& lat = {}, const base::Text& longitude = {}, const base::Text& annotations = {});
    // Multipart POST statuses/upload.: a blank status becomes "分享图片" (here too); over 240 bytes refused; pic is the picture file.
    http::HttpReply statusesUpload(base::Text& status, const base::Text& pic);
    // POST statuses/destroy/<id>.: no entries.
    http::HttpReply statusesDestroy(const base::Text& id);
    // POST statuses/repost.: id; status, or "转发微博" when empty; is_comment when 1..3.
    http::HttpReply statusesRepost(const base::Text& id, const base::Text& status = {}, int isComment = 0);
    // POST statuses/comment.: id, comment; cid when set; without_mention and comment_ori flags.
    http::HttpReply statusesComment(const base::Text& id, const base::Text& comment, const base::Text& cid = {}, int withoutMention = 0, int commentOri = 0);
    // POST statuses/destroy/comment_destroy/<id>.: no entries.
    http::HttpReply statusesCommentDestroy(const base::Text& id);
    // POST statuses/comment/destroy_batch.: ids always.
    http::HttpReply statusesCommentDestroyBatch(const base::Text& ids);
    // POST statuses/reply.: cid, comment, id; without_mention flag; a comment over 240 bytes is refused.
    http::HttpReply statusesReply(const base::Text& cid, const base::Text& comment, const base::Text& id, int withoutMention = 0);
    // GET users/show.: user_id when set, otherwise screen_name; both empty refused with "参数为空".
    http::HttpReply usersShow(const base::Text& userId = {}, const base::Text& screenName = {});
    // GET statuses/friends.: user_id or else screen_name (one needed); cursor when set; count when 2..200.
    http::HttpReply statusesFriends(const base::Text& userId = {}, const base::Text& screenName = {}, const base::Text& cursor = {}, int count = 0);
    // GET statuses/followers.: as statusesFriends.
    http::HttpReply statusesFollowers(const base::Text& userId = {}, const base::Text& screenName = {}, const base::Text& cursor = {}, int count = 0);
    // GET users/hot.: category when set.
    http::HttpReply usersHot(const base::Text& category = {});
    // POST user/friends/update_remark.: user_id, remark always.
    http::HttpReply userFriendsUpdateRemark(const base::Text& userId, const base::Text& remark);
    // GET users/suggestions.: "with_reason=1" when withReason is 1, else "with_reason=0".
    http::HttpReply usersSuggestions(int withReason = 0);
    // POST friendships/create.: user_id or else screen_name; both empty refused with "参数为空".
    http::HttpReply friendshipsCreate(const base::Text& userId = {}, const base::Text& screenName = {});
    // POST friendships/destroy.: user_id or else screen_name, unchecked.
    http::HttpReply friendshipsDestroy(const base::Text& userId = {}, const base::Text& screenName = {});
    // GET friendships/exists.: user_a, user_b always.
    http::HttpReply friendshipsExists(const base::Text& userA, const base::Text& userB);
    // GET friendships/show.: target_id or else target_screen_name (one needed), then source_id or else source_screen_name when set.
    http::HttpReply friendshipsShow(const base::Text& sourceId = {}, const base::Text& sourceScreenName = {}, const base::Text& targetId = {}, const base::Text& targetScreenName = {});
    // Multipart POST account/update_profile_image.: image is the picture file.
    http::HttpReply accountUpdateProfileImage(const base::Text& image);
    // Multipart POST statuses/upload_pic.: pic is the picture file; "print_mark=0" when printMark is 1.
    http::HttpReply statusesUploadPic(const base::Text& pic, int printMark = 0);
    // POST statuses/upload_url_text.: status; pic_id when set, otherwise url (backslashes become slashes, here too); both empty refused.
    http::HttpReply statusesUploadUrlText(const base::Text& status, const base::Text& picId, base::Text& url);
    // GET trends.: user_id always; page, count when > 0.
    http::HttpReply trends(const base::Text& userId, int page = 0, int count = 0);
    // GET trends/statuses.: trend_name always.
    http::HttpReply trendsStatuses(const base::Text& trendName);
    // POST trends/follow.: trend_name always.
    http::HttpReply trendsFollow(const base::Text& trendName);
    // DELETE trends/destroy.: trend_id always.
    http::HttpReply trendsDestroy(const base::Text& trendId);
    // GET trends/hourly.: base_app when set.
    http::HttpReply trendsHourly(const base::Text& baseApp = {});
    // GET trends/daily.: base_app when set.
    http::HttpReply trendsDaily(const base::Text& baseApp = {});
    // GET trends/weekly.: base_app when set.
    http::HttpReply trendsWeekly(const base::Text& baseApp = {});
    // GET friends/ids.: as statusesFriends.
    http::HttpReply friendsIds(const base::Text& userId = {}, const base::Text& screenName = {}, const base::Text& cursor = {}, int count = 0);
    // GET followers/ids.: as statusesFriends.
    http::HttpReply followersIds(const base::Text& userId = {}, const base::Text& screenName = {}, const base::Text& cursor = {}, int count = 0);
    // POST account/update_privacy.: each setting of 1 or 2 is sent as 0 or 1.
    http::HttpReply accountUpdatePrivacy(int comment = 0, int message = 0, int realname = 0, int geo = 0, int badge = 0);
    // GET account/get_privacy.
    http::HttpReply accountGetPrivacy();
    // POST blocks/create.: user_id or else screen_name, unchecked.
    http::HttpReply blocksCreate(const base::Text& userId = {}, const base::Text& screenName = {});
    // DELETE blocks/destroy.: as blocksCreate.
    http::HttpReply blocksDestroy(const base::Text& userId = {}, const base::Text& screenName = {});
    // GET blocks/exists.: as blocksCreate.
    http::HttpReply blocksExists(const base::Text& userId = {}, const base::Text& screenName = {});
    // GET blocks/blocking.: page, count when > 0.
    http::HttpReply blocksBlocking(int page = 0, int count = 0);
    // GET blocks/blocking/ids.: page, count when > 0.
    http::HttpReply blocksBlockingIds(int page = 0, int count = 0);
    // GET tags.: user_id always; page, count when > 0.
    http::HttpReply tags(const base::Text& userId, int page = 0, int count = 0);
    // POST tags/create.: tags always.
    http::HttpReply tagsCreate(const base::Text& tags);
    // GET tags/suggestions.: count when 2..10.
    http::HttpReply tagsSuggestions(int count = 0);
    // POST tags/destroy.: tag_id always.
    http::HttpReply tagsDestroy(const base::Text& tagId);
    // POST tags/destroy_batch.: ids always.
    http::HttpReply tagsDestroyBatch(const base::Text& ids);
    // GET account/rate_limit_status.
    http::HttpReply accountRateLimitStatus();
    // POST account/update_profile.: only the first of name, gender (m or f), province, city, description that applies; all empty, a name over 20 bytes or a description over 140 bytes are refused.
    http::HttpReply accountUpdateProfile(const base::Text& name = {}, const base::Text& gender = {}, const base::Text& province = {}, const base::Text& city = {}, const base::Text& description = {});
    // GET search/suggestions/at_users.: q; "type=1" when type is 1, else "type=0"; count when > 0; range - 1 when range is 1..3.
    http::HttpReply searchSuggestionsAtUsers(const base::Text& q, int count, int type, int range = 0);
    // GET favorites.: page when > 0.
    http::HttpReply favorites(int page = 0);
    // POST favorites/create.: id always.
    http::HttpReply favoritesCreate(const base::Text& id);
    // POST favorites/destroy/<id>.: no entries.
    http::HttpReply favoritesDestroy(const base::Text& id);
    // POST favorites/destroy_batch.: ids always.
    http::HttpReply favoritesDestroyBatch(const base::Text& ids);
    // GET direct_messages.: the received private messages, paged as statusesMentions.
    http::HttpReply pagedListing(const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // POST direct_messages/new.: id, text; user_id or else screen_name when set; a text of 600 bytes or more is refused even before the session is looked at.
    http::HttpReply directMessagesNew(const base::Text& id, const base::Text& text, const base::Text& userId = {}, const base::Text& screenName = {});
    // POST direct_messages/destroy/<id>.: id in the path and as an entry.
    http::HttpReply directMessagesDestroy(const base::Text& id);
    // POST direct_messages/destroy_batch.: ids always.
    http::HttpReply directMessagesDestroyBatch(const base::Text& ids);
    // Unsigned GET help/test.json, without any check.
    http::HttpReply helpTest();
    // GET search.json (whatever the format): q; page, rpp when > 0; geocode when set.
    http::HttpReply search(const base::Text& q, int page = 0, int rpp = 0, const base::Text& geocode = {});
    // GET users/search.: q; snick, sdomain, sintro flags; province, city when set; gender when m or f; comorsch when set; sort when 1..2; page, count when > 0; base_app flag.
    http::HttpReply usersSearch(const base::Text& q, int snick = 0, int sdomain = 0, int sintro = 0, const base::Text& province = {}, const base::Text& city = {}, const base::Text& gender = {}, const base::Text& comorsch = {}, int sort = 0, int page = 0, int count = 0, int baseApp = 0);
    // GET badges.: uid when set; count, page when > 0.
    http::HttpReply badges(const base::Text& uid = {}, int count = 0, int page = 0);
    // GET short_url/expand.: url_short always.
    http::HttpReply shortUrlExpand(const base::Text& urlShort);
    // GET short_url/shorten.: url_long always.
    http::HttpReply shortUrlShorten(const base::Text& urlLong);
    // GET short_url/clicks.: url_short always.
    http::HttpReply shortUrlClicks(const base::Text& urlShort);
    // GET short_url/share/counts.: url_short always.
    http::HttpReply shortUrlShareCounts(const base::Text& urlShort);
    // GET short_url/share/statuses.: url_short, then paged as statusesMentions.
    http::HttpReply shortUrlShareStatuses(const base::Text& urlShort, const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET short_url/comment/counts.: url_short always.
    http::HttpReply shortUrlCommentCounts(const base::Text& urlShort);
    // GET short_url/comment/comments.: as shortUrlShareStatuses.
    http::HttpReply shortUrlCommentComments(const base::Text& urlShort, const base::Text& sinceId = {}, const base::Text& maxId = {}, int count = 0, int page = 0);
    // GET badges/list.: count, page when > 0.
    http::HttpReply badgesList(int count = 0, int page = 0);

    // True when Authorised; otherwise sets lastError() to "您未创建SDK" (NotCreated) or "您未授权".
    bool requireAuthorised();

    // Calls the catalogue operation `operation` with `arguments` by name (see Catalogue.h); adjusted
    // arguments (fallback texts, slashes) are written back. Unknown operations give an empty reply.
    http::HttpReply call(std::string_view operation, Arguments& arguments);

    // The same for arguments the caller does not need back.
    http::HttpReply call(std::string_view operation, Arguments&& arguments);

    // The signer, to pin its clock or random source; configure it before the client is shared.
    OAuthSigner& signer();

private:
    void resetLocked();
    bool requireAuthorisedLocked();
    bool deliveryAllowedLocked(Delivery delivery);
    http::HttpReply invokeLocked(const OperationSpec& operation, Arguments& arguments);
    // An empty reply carrying `reason`, which also becomes the calling thread's lastError().
    http::HttpReply refusal(const base::Text& reason) const;
    base::Text apiAddress(const base::Text& path) const;

    mutable std::mutex m_mutex;
    const http::HttpClient& m_transport;
    base::Text m_apiBase;
    OAuthSigner m_signer;
    const http::HttpReply m_emptyReply;
    base::Text m_format {"xml"};
    base::Text m_authoriseUrl;
    int m_state {kNotCreated};
};

} // namespace microblog
