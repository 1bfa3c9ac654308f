// Keys by their SDL key codes (letters and digits are their lower-case characters).
#pragma once

namespace Platform {

// Names SDL's integer key codes. Printable keys and the low control keys use their ASCII values,
// while keys such as F1 are their SDL scancode with bit 30 (0x40000000) added. Entries without a
// value count up from the one before, so Alpha9 is 57, Z is 122 and F12 is 0x40000045, and an
// entry inserted into such a run shifts the rest of it.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    F1 = 0x4000003A, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Home = 0x4000004A,
    PageUp = 0x4000004B,
    End = 0x4000004D,
    PageDown = 0x4000004E,
    RightArrow = 0x4000004F,
    LeftArrow = 0x40000050,
    DownArrow = 0x40000051,
    UpArrow = 0x40000052,
    LeftControl = 0x400000E0,
    LeftShift = 0x400000E1,
    LeftAlt = 0x400000E2,
    RightControl = 0x400000E4,
    RightShift = 0x400000E5,
    RightAlt = 0x400000E6,
};

}  // namespace Platform
