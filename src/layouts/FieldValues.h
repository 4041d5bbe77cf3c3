#pragma once
// The values of the layout field codes.  One value routine per code (by its
// catalogue entry) gives the text and how it stands; the character-grid
// resolver renders it to the code's fixed width, the positioned resolver as
// bare text.

#include "layouts/PrintContext.h"

#include <QString>

namespace layouts {

// Replaces the placeholder at ctx.scanPosition (1-based, on the "[") of
// `layoutLine`: the value of the three characters after it, exactly its
// grid width long, is appended to ctx.outputLine and the scan moves past the
// field.  A text that is no code appends nothing and moves the scan by 1, so
// the "[" is dropped and what follows is copied as layout text.
void resolveLayoutFieldText(DocumentPrintContext& ctx, const QString& layoutLine);

// The bare text of a bracketed code ("[001]") for the positioned printer's
// current row (ctx.printRowCounter); empty for a text that is no code.
QString resolveLayoutFieldPositioned(const DocumentPrintContext& ctx, const QString& codeText);

// A quantity in letters: the quantity under "#####0.00", each digit replaced
// by its letter, the comma kept, the sign dropped; empty for zero.
QString encodeQuantityLetters(double quantity);

// The letter of each digit 0-9.
inline constexpr char kQuantityLetters[] = "ABCDEFGHIL";

}  // namespace layouts
