#pragma once
// user.ini on disk for the sign-in: the "config" section of one INI file.
#include "box/settings/IniFile.h"
#include "box/signin/UserIni.h"

namespace box {

class UserIniFile final : public UserIni {
public:
    explicit UserIniFile(std::string path);

    base::Text value(std::string_view key) const override;
    bool setValue(std::string_view key, const base::Text& value) override;
    bool removeValue(std::string_view key) override;
    bool removeFile() override;

private:
    IniFile m_file;
};

} // namespace box
