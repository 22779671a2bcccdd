#pragma once
// A transport that records every request the library hands it and answers from a queue, so tests see
// the exact request shapes without a network.
#include "http/HttpClient.h"

#include <deque>
#include <string>
#include <vector>

namespace microblog::testing {

struct RecordedCall {
    bool multipart = false;
    std::string url;
    std::string method;
    std::string authorization;
    std::vector<std::string> fields;
    std::vector<std::string> fileFields; // the fields the file test picked out
    std::string apiBase; // the root an upload names its target under
};

class RecordingHttpClient : public http::HttpClient {
public:
    // Queues the text of the next answer (an empty text gives an empty reply).
    void answer(const std::string& text) { m_answers.push_back(text); }

    http::HttpReply request(const base::Text& url, const base::Text& method, const base::Text& authorization) const override
    {
        RecordedCall call;
        call.url = url;
        call.method = method;
        call.authorization = authorization;
        calls.push_back(call);
        return next();
    }

    http::HttpReply uploadMultipart(
        const base::Text& url, const std::vector<base::Text>& fields, const http::UploadOptions& options) const override
    {
        RecordedCall call;
        call.multipart = true;
        call.url = url;
        call.apiBase = options.apiBase;
        call.fields = fields;
        for (const std::string& field : fields) {
            if (options.isFileField(field.substr(0, field.find('='))))
                call.fileFields.push_back(field);
        }
        calls.push_back(call);
        return next();
    }

    mutable std::vector<RecordedCall> calls;

private:
    http::HttpReply next() const
    {
        const std::string text = m_answers.empty() ? "<ok/>" : m_answers.front();
        if (!m_answers.empty())
            m_answers.pop_front();
        return http::HttpReply {base::toByteSet(text), text};
    }

    mutable std::deque<std::string> m_answers;
};

} // namespace microblog::testing
