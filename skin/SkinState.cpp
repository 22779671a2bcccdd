/*
 * Holds the skin's module-wide state in function-local statics, together with small lookups over
 * it. Routines become 1-based positions in a table that only grows. Records and copies are found
 * by window, and elements by 1-based index.
 */
#include "skin/SkinState.h"


#include <algorithm>

namespace skin {

namespace {

std::vector<Routine>& routineTable()
{
    static std::vector<Routine> table;
    return table;
}

} // namespace

std::int32_t routineToValue(Routine routine)
{
    // Null maps to 0, which routineFromValue turns back into null.
    if (!routine)
        return 0;
    std::vector<Routine>& table = routineTable();
    const auto found = std::find(table.begin(), table.end(), routine);
    // A routine that is already stored keeps its value: the first routine stored is 1, the second
    // is 2, and storing the first again still gives 1.
    if (found != table.end())
        return static_cast<std::int32_t>(found - table.begin()) + 1;
    table.push_back(routine);
    return static_cast<std::int32_t>(table.size());
}

Routine routineFromValue(std::int32_t value)
{
    const std::vector<Routine>& table = routineTable();
    if (value <= 0 || static_cast<std::size_t>(value) > table.size())
        return nullptr;
    return table[static_cast<std::size_t>(value) - 1];
}

void Element::moveTo(int newX, int newY)
{
    x = newX;
    y = newY;
    rect = platform::ui::Rect::fromSize(x, y, width, height);
}

Element* WindowRecord::element(int index)
{
    // Index 0 and -1 (no status, no hover, no press) both give null.
    if (index < 1 || index > static_cast<int>(elements.size()))
        return nullptr;
    return &elements[static_cast<std::size_t>(index) - 1];
}

SkinModuleState& skinState()
{
    static SkinModuleState state;
    return state;
}

WindowRecord* FindRecord(Window window)
{
    if (!window)
        return nullptr;
    for (WindowRecord& record : skinState().windowRecords)
        if (record.window == window)
            return &record;
    return nullptr;
}

WindowCopies* FindCopies(Window window)
{
    auto& copies = skinState().copies;
    const auto found = copies.find(window.value);
    return found == copies.end() ? nullptr : &found->second;
}

void ReleaseMadeIcon(platform::gfx::ImageHandle icon)
{
    auto& made = skinState().madeIcons;
    // Only handles that the skin recorded as made are removed from the image table.
    if (std::erase(made, icon) > 0)
        platform::gfx::ImageTable::remove(icon);
}

} // namespace skin
