#pragma once

#include "Color.h"

// The one palette of the game's look. Every drawing takes its colours from here,
// so that a change of tone shows everywhere at once.
namespace art::palette {

// Sweet main colours.
inline constexpr Color strawberry = Color::hex(0xff5e8a);
inline constexpr Color bubblegum = Color::hex(0xff9cc7);
inline constexpr Color cherry = Color::hex(0xe8384f);
inline constexpr Color tangerine = Color::hex(0xff9a3c);
inline constexpr Color lemon = Color::hex(0xffd84a);
inline constexpr Color honey = Color::hex(0xf4b23c);
inline constexpr Color mint = Color::hex(0x5fd9a6);
inline constexpr Color lime = Color::hex(0x8fd14f);
inline constexpr Color leaf = Color::hex(0x4caf50);
inline constexpr Color sky = Color::hex(0x4fb8f5);
inline constexpr Color ocean = Color::hex(0x2f86d8);
inline constexpr Color grape = Color::hex(0xa46cf0);
inline constexpr Color lilac = Color::hex(0xcfb2ff);
inline constexpr Color turquoise = Color::hex(0x3fd0d8);

// Neutrals.
inline constexpr Color cream = Color::hex(0xfff5dc);
inline constexpr Color vanilla = Color::hex(0xffe9b8);
inline constexpr Color biscuit = Color::hex(0xe2b77a);
inline constexpr Color caramel = Color::hex(0xc7864a);
inline constexpr Color chocolate = Color::hex(0x7a4a2e);
inline constexpr Color cocoa = Color::hex(0x4e2d1e);
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color silver = Color::hex(0xb9c0cc);
inline constexpr Color slate = Color::hex(0x6b7385);
inline constexpr Color ink = Color::hex(0x3b2140); // the soft plum used for dark lines

// Skin, hair and faces.
inline constexpr Color skin = Color::hex(0xffd3b0);
inline constexpr Color blush = Color::hex(0xff8fa3);
inline constexpr Color hairBoy = Color::hex(0x6b3f23);
inline constexpr Color hairGirl = Color::hex(0xf08a3c);

// Board and landscape.
inline constexpr Color cellLight = Color::hex(0xfff3e6);
inline constexpr Color cellWarm = Color::hex(0xffe4cf);
inline constexpr Color brick = Color::hex(0xd9694f);
inline constexpr Color mortar = Color::hex(0x8a4a3c);
inline constexpr Color grass = Color::hex(0x8bd660);
inline constexpr Color grassDark = Color::hex(0x5fb848);
inline constexpr Color water = Color::hex(0x62c6f2);
inline constexpr Color road = Color::hex(0xffe7b0);

// How much darker than its fill an outline is drawn.
inline constexpr double outlineShade = 0.42;

} // namespace art::palette
