#include "box/catalogue/StationPlayer.h"

#include <cassert>

namespace box {

void StationPlayer::select(int number)
{
    assert(number >= 1 && number <= StationTable::kCount);
    m_currentStation = number;
}

// A step that plays makes its station the current one at once, so the next click counts from it.
PlayerStep StationPlayer::play(int number, PlayButtonLook look)
{
    select(number);
    return {PlayerAction::Play, number, look};
}

PlayerStep StationPlayer::playStop(bool playerWindowLoaded)
{
    if (playerWindowLoaded) {
        if (m_currentStation >= 1)
            return {PlayerAction::ClosePlayer, 0, PlayButtonLook::Stopped};
        return {};
    }
    return play(m_currentStation == 0 ? 1 : m_currentStation, PlayButtonLook::Playing);
}

PlayerStep StationPlayer::previous()
{
    return play(m_currentStation <= 1 ? StationTable::kCount : m_currentStation - 1, PlayButtonLook::Playing);
}

PlayerStep StationPlayer::next()
{
    return play(m_currentStation >= StationTable::kCount ? 1 : m_currentStation + 1, PlayButtonLook::Playing);
}

} // namespace box
