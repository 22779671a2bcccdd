#pragma once
// The picture files of a folder, as the embedding and assetgen see them.
#include <filesystem>
#include <set>
#include <string>

// The names of the PNG, GIF and ICO files directly in `folder`.
inline std::set<std::string> pictureFilesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (extension == ".png" || extension == ".gif" || extension == ".ico")
            names.insert(entry.path().filename().string());
    }
    return names;
}
