#pragma once
// The text, caret and selection of a single-line edit, in GBK bytes: the caret never splits a
// double-byte character (internal).
#include "base/Text.h"

#include <cstddef>

namespace platform::ui {

class EditBuffer {
public:
    const base::Text& text() const { return m_text; }
    // Replaces the text; the caret goes to the start with nothing selected.
    void setText(const base::Text& text);

    std::size_t caret() const { return m_caret; }
    std::size_t selectionStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    std::size_t selectionEnd() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    bool hasSelection() const { return m_caret != m_anchor; }
    base::Text selectedText() const;

    // Puts the caret at `position` (snapped back to a character start, clamped to the text);
    // `extend` keeps the anchor so the selection grows.
    void moveCaret(std::size_t position, bool extend);
    void moveLeft(bool extend);
    void moveRight(bool extend);
    // Selects from `start` to `end` (both snapped); the caret ends at `end`.
    void select(std::size_t start, std::size_t end);
    void selectAll() { select(0, m_text.size()); }

    // Replaces the selection by `insert`, cut short at a character boundary so the text stays
    // within `limit` bytes (0: no limit). Returns whether the text changed.
    bool replaceSelection(const base::Text& insert, std::size_t limit);
    // Deletes the selection, else the character before (backward) or after the caret.
    bool deleteBackward();
    bool deleteForward();

    // The start of the character before / after `position`.
    std::size_t previousBoundary(std::size_t position) const;
    std::size_t nextBoundary(std::size_t position) const;
    // How many characters (not bytes) lie before `position`.
    std::size_t characterCount(std::size_t position) const;

private:
    std::size_t snap(std::size_t position) const;

    base::Text m_text;
    std::size_t m_caret { 0 };
    std::size_t m_anchor { 0 };
};

} // namespace platform::ui
