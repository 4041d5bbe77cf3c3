#pragma once
// The one rule for a layout's name, in both kinds of layout and in every
// window: the typed text cut to 40 characters, then stripped of leading and
// trailing blanks.  Listing, loading, saving and deleting all pass the name
// through here, so a listed name always loads and a save never lands on
// another layout's key.

#include <QString>

namespace layouts {

inline constexpr int kLayoutNameLength = 40;

inline QString LayoutName(const QString& typed) { return typed.left(kLayoutNameLength).trimmed(); }

}  // namespace layouts
