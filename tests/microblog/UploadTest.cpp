// Picture uploads: the signed address, the base string without file entries and the twice-encoded fields.
#include "ClientFixture.h"

#include "http/UrlCodec.h"

namespace microblog::testing {
namespace {

class UploadTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        // Every test starts with a signed-in client; the unauthorised case undoes this with
        // client.reset().
        authorise();
    }

    // Applies URL encoding twice: "/" becomes "%2F" and then "%252F", which is why the picture
    // path "/p.jpg" appears as "pic=%252Fp.jpg" in the expected fields.
    static std::string twice(const base::Text& text) { return http::urlEncode(http::urlEncode(text)); }

    // The upload address for `path` signed over `signedEntries` (sorted, encoded once more, after the OAuth entries).
    static std::string signedAddress(const std::string& path, const std::string& signedEntries)
    {
        const std::string url = kApiBase + path;
        // The base string joins the method, the encoded URL and the OAuth entries in sorted order
        // with "&" and "=" already encoded as "%26" and "%3D". signedEntries is appended after a
        // trailing "%26", so it must be non-empty and in that same encoded form. The fixed
        // timestamp and nonce() make the expected signature repeatable.
        const std::string base = "POST&" + http::urlEncode(url) + "&oauth_consumer_key%3Dappkey%26oauth_nonce%3D" + nonce()
            + "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096%26oauth_token%3Dusertoken"
              "%26oauth_version%3D1.0a%26" + signedEntries;
        // The address lists source and the OAuth values in its own order. Only the signature is
        // encoded, and it is keyed with the consumer secret and the token secret joined by "&".
        return url + "?source=appkey&oauth_consumer_key=appkey&oauth_signature_method=HMAC-SHA1&oauth_timestamp=1191242096"
                     "&oauth_nonce=" + nonce() + "&oauth_version=1.0a&oauth_signature="
            + http::urlEncode(hmacSha1Base64("appsecret&tokensecret", base)) + "&oauth_token=usertoken";
    }
};

TEST_F(UploadTest, BlankStatusBecomesTheDefaultAndThePictureTravelsAsAFilePart)
{
    const base::Text picture = gbk("/tmp/my pics/截图.jpg");
    // Three blank inputs are tried: empty, two ASCII spaces, and the GBK string on this line. Each
    // must be replaced by the same default text.
    for (const base::Text& typed : {base::Text(), base::Text("  "), gbk("　")}) {
        // Cleared on each pass so that onlyCall() sees this iteration's request alone.
        transport.calls.clear();
        // statusesUpload rewrites its status argument, so a copy is passed and the loop's value
        // stays unchanged.
        base::Text status = typed;
        client.statusesUpload(status, picture);
        EXPECT_EQ(status, gbk("分享图片"));

        const RecordedCall& call = onlyCall();
        EXPECT_TRUE(call.multipart);
        // The status is signed but the picture is not, because pic is sent as a file part.
        EXPECT_EQ(call.url, signedAddress("statuses/upload.xml", "source%3Dappkey%26status%3D" + twice(status)));
        EXPECT_EQ(call.fields, (std::vector<std::string> {"status=" + twice(status), "pic=" + twice(picture)}));
        // The picture is listed among the plain fields and again as the one file field.
        EXPECT_EQ(call.fileFields, std::vector<std::string> {"pic=" + twice(picture)});
    }
}

TEST_F(UploadTest, StatusLengthIsCheckedInBytes)
{
    base::Text status(240, 'a');
    client.statusesUpload(status, "/p.jpg");
    EXPECT_EQ(transport.calls.size(), 1u);

    // A GBK character takes two bytes, so 2 + 239 = 241 bytes. That is one more than the 240 ASCII
    // bytes accepted above, and the upload is refused.
    status = gbk("中") + std::string(239, 'a');
    EXPECT_TRUE(client.statusesUpload(status, "/p.jpg").empty());
    EXPECT_EQ(lastError(), gbk("长度超过140字(中文)"));
    // The refused upload sent nothing: the count is still the single call from the first upload.
    EXPECT_EQ(transport.calls.size(), 1u);
}

TEST_F(UploadTest, PictureOnlyUploadsSignTheSourceAlone)
{
    // Passing 1 here yields print_mark=0 in both the signature and the fields. Without the
    // argument no print_mark entry is sent at all.
    client.statusesUploadPic("/p.jpg", 1);
    EXPECT_EQ(onlyCall().url, signedAddress("statuses/upload_pic.xml", "print_mark%3D0%26source%3Dappkey"));
    EXPECT_EQ(onlyCall().fields, (std::vector<std::string> {"pic=%252Fp.jpg", "print_mark=0"}));

    transport.calls.clear();
    client.statusesUploadPic("/p.jpg");
    EXPECT_EQ(onlyCall().fields, std::vector<std::string> {"pic=%252Fp.jpg"});

    transport.calls.clear();
    client.accountUpdateProfileImage("/me.png");
    EXPECT_EQ(onlyCall().url, signedAddress("account/update_profile_image.xml", "source%3Dappkey"));
    // The profile picture travels in a file field named "image" and, like pic, stays out of the
    // signature.
    EXPECT_EQ(onlyCall().fileFields, std::vector<std::string> {"image=%252Fme.png"});
}

TEST_F(UploadTest, WithoutFileNamesThePictureIsSignedAndSentAsText)
{
    // With the file-name list set this way, pic is no longer treated as a file. It is signed with
    // the other entries and sent as a plain field.
    client.signer().addFileParamName("");
    client.statusesUploadPic("/p.jpg");
    EXPECT_EQ(onlyCall().url, signedAddress("statuses/upload_pic.xml", "pic%3D%252Fp.jpg%26source%3Dappkey"));
    EXPECT_TRUE(onlyCall().fileFields.empty());
    // Puts the signer's usual file names back once the check is done.
    client.signer().init();
}

TEST_F(UploadTest, UnauthorisedUploadSendsNothingAndKeepsTheStatus)
{
    // After reset the upload returns empty and records an error. It also leaves the status blank,
    // without putting in the default text, and sends no request.
    client.reset();
    base::Text status;
    EXPECT_TRUE(client.statusesUpload(status, "/p.jpg").empty());
    EXPECT_EQ(lastError(), gbk("您未创建SDK"));
    EXPECT_EQ(status, "");
    EXPECT_TRUE(transport.calls.empty());
}

} // namespace
} // namespace microblog::testing
