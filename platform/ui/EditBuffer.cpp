/*
 * Holds GBK bytes with two byte offsets, a caret and an anchor; the selection is the range between
 * them. Character boundaries are found by walking from byte 0, where a lead byte takes two bytes
 * and any other byte takes one. That walk makes snap, previousBoundary and characterCount linear
 * in the position. Every edit goes through replaceSelection: a delete first widens an empty
 * selection by one character, then replaces it with nothing.
 */
#include "platform/ui/EditBuffer.h"

#include <algorithm>

namespace platform::ui {

namespace {

// A byte in this range is always counted as starting a two-byte character, whatever byte follows
// it.
bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

} // namespace

void EditBuffer::setText(const base::Text& text)
{
    m_text = text;
    m_caret = 0;
    m_anchor = 0;
}

std::size_t EditBuffer::nextBoundary(std::size_t position) const
{
    if (position >= m_text.size())
        return m_text.size();
    // A lead byte at the very end is clamped. For "a" followed by a lone lead byte, position 1
    // steps to 3, and min turns that into 2.
    const std::size_t step = isLeadByte(static_cast<unsigned char>(m_text[position])) ? 2 : 1;
    return std::min(position + step, m_text.size());
}

// Returns the last character start at or before the position. For "x" plus one two-byte character
// (bytes 0–2), position 2 walks 0→1, then stops because the next start, 3, is past 2, so it
// returns 1.
std::size_t EditBuffer::snap(std::size_t position) const
{
    position = std::min(position, m_text.size());
    std::size_t at = 0;
    while (at < position) {
        const std::size_t next = nextBoundary(at);
        if (next > position)
            break;
        at = next;
    }
    return at;
}

// Walks the boundaries up to the snapped position and keeps the one before it. In the same text,
// position 3 walks 0→1→3 and returns 1. Position 0 returns 0.
std::size_t EditBuffer::previousBoundary(std::size_t position) const
{
    position = snap(position);
    std::size_t at = 0;
    std::size_t previous = 0;
    while (at < position) {
        previous = at;
        at = nextBoundary(at);
    }
    return previous;
}

// In the same text, position 3 counts the starts 0 and 1, so the result is 2 characters for 3
// bytes.
std::size_t EditBuffer::characterCount(std::size_t position) const
{
    position = snap(position);
    std::size_t count = 0;
    for (std::size_t at = 0; at < position; at = nextBoundary(at))
        ++count;
    return count;
}

base::Text EditBuffer::selectedText() const
{
    return m_text.substr(selectionStart(), selectionEnd() - selectionStart());
}

void EditBuffer::moveCaret(std::size_t position, bool extend)
{
    m_caret = snap(position);
    if (!extend)
        m_anchor = m_caret;
}

// With a selection and no extend, the caret collapses to the left edge and moves no further.
void EditBuffer::moveLeft(bool extend)
{
    if (hasSelection() && !extend)
        moveCaret(selectionStart(), false);
    else
        moveCaret(previousBoundary(m_caret), extend);
}

void EditBuffer::moveRight(bool extend)
{
    if (hasSelection() && !extend)
        moveCaret(selectionEnd(), false);
    else
        moveCaret(nextBoundary(m_caret), extend);
}

void EditBuffer::select(std::size_t start, std::size_t end)
{
    m_anchor = snap(start);
    m_caret = snap(end);
}

bool EditBuffer::replaceSelection(const base::Text& insert, std::size_t limit)
{
    const std::size_t start = selectionStart();
    const std::size_t removed = selectionEnd() - start;
    base::Text accepted = insert;
    if (limit != 0) {
        // Room is the limit minus what remains after the selection goes, or 0 once that remainder
        // already reaches the limit. With limit 10, 9 bytes and nothing selected, room is 1: one
        // ASCII byte fits, but a two-byte character is dropped whole.
        const std::size_t room = m_text.size() - removed < limit ? limit - (m_text.size() - removed) : 0;
        // Cut at a character start so no half of a double-byte character goes in.
        std::size_t keep = 0;
        while (keep < accepted.size()) {
            const std::size_t step = isLeadByte(static_cast<unsigned char>(accepted[keep])) ? 2 : 1;
            if (keep + step > room)
                break;
            keep += step;
        }
        accepted.resize(std::min(keep, accepted.size()));
    }
    // When nothing would change, the buffer is left as it was, caret included.
    if (removed == 0 && accepted.empty())
        return false;
    m_text.replace(start, removed, accepted);
    // After an edit the caret sits just past the inserted text, with nothing selected.
    m_caret = m_anchor = start + accepted.size();
    return true;
}

bool EditBuffer::deleteBackward()
{
    if (!hasSelection()) {
        if (m_caret == 0)
            return false;
        // Widens the empty selection back by one whole character, so a two-byte character goes at
        // once. The limit of 0 means the empty insert is never cut.
        m_anchor = previousBoundary(m_caret);
    }
    return replaceSelection({}, 0);
}

bool EditBuffer::deleteForward()
{
    if (!hasSelection()) {
        if (m_caret >= m_text.size())
            return false;
        m_anchor = nextBoundary(m_caret);
    }
    return replaceSelection({}, 0);
}

} // namespace platform::ui
