#pragma once
// The shortcuts of the five category panels: what each opens, where, at what size and title, and
// what a share from its window says.
#include "base/Text.h"
#include "box/catalogue/CatalogueEntry.h"
#include "box/share/ShareContent.h"

#include <span>
#include <string>
#include <string_view>

namespace box {

// The entries of `panel` in catalogue order (stations in their numbering 1-12).
std::span<const CatalogueEntry> catalogueEntries(CataloguePanel panel);

// The entry of `panel` bound to the button `control` (UTF-8 name), or nullptr.
const CatalogueEntry* findEntry(CataloguePanel panel, std::string_view control);

// The entry's 1-based place in its panel's catalogue order.
int shortcutNumber(const CatalogueEntry& entry);

// The window title in GBK (empty for browser and screenshot entries).
base::Text entryTitle(const CatalogueEntry& entry);

// The web window's width on a screen `screenWidth` pixels wide: 0.9 of it, truncated, for the
// entries that ask for that, else the entry's own width.
int entryWidth(const CatalogueEntry& entry, int screenWidth);

enum class LinkError {
    None,
    NotConfigured, // the site's address setting is empty
    BadPublisherId // the affiliate publisher id is not eight decimal digits
};

struct EntryLink {
    std::string address;
    LinkError error { LinkError::None };
    explicit operator bool() const { return error == LinkError::None; }
};

// Whether `id` is a well-formed affiliate publisher id: exactly eight ASCII decimal digits. An
// affiliate link is opened only with such an id, so a damaged or tampered setting cannot send
// the user elsewhere or add parameters to the link.
bool isValidPublisherId(std::string_view id);

// The entry's address: its site setting followed by its path, with "{key}" placeholders replaced
// by those settings. Refused (empty address) when the site is not configured or when the link
// carries an affiliate publisher id that fails isValidPublisherId.
EntryLink entryLink(const CatalogueEntry& entry);

// The share text and picture after opening `entry`.
ShareContent entryShareContent(const CatalogueEntry& entry);

// The asset file name of the entry's button picture, "<panel>_shortcut<n>_<state>.png", with
// `state` "normal" or "over".
std::string shortcutPicture(const CatalogueEntry& entry, std::string_view state);

} // namespace box
