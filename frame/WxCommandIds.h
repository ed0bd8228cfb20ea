#pragma once
// wxWidgets takes window, menu and tool ids below 32767 only, while the program's command ids reach
// 57665. Ids below 6000 are used as they are; larger ones move down by 26767 into the free range
// from 6000 on (past wxWidgets' own ids), and back again when an event arrives.

namespace lumivo {

inline constexpr unsigned kWxIdShift = 26767;

constexpr int ToWxId(unsigned commandId) {
    return commandId < 6000 ? static_cast<int>(commandId) : static_cast<int>(commandId - kWxIdShift);
}

constexpr unsigned ToCommandId(int wxId) {
    return wxId < 6000 ? static_cast<unsigned>(wxId) : static_cast<unsigned>(wxId) + kWxIdShift;
}

static_assert(ToWxId(32773) == 6006 && ToCommandId(ToWxId(57665)) == 57665 && ToWxId(59398) < 32767);

}  // namespace lumivo
