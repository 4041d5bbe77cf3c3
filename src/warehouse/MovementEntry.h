#pragma once
// The stock movement entry: the five movement types with the party each
// needs, the party and the article a movement is entered against, the price
// a party's price list presets, the value after three discount or surcharge
// percentages, and the registration through the stock posting.

#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/StockMovementRecord.h"

#include <QString>
#include <array>
#include <optional>

namespace warehouse {

// A movement type of the entry window.
struct MovementTypeInfo {
    QString code;          // "ca", "sc", "sg", "rc", "rf"
    QString partyLabel;    // "Fornitore" or "Cliente"
    QString partyKind;     // the account kind the party must be: "f" or "c"
    QString partyLookup;   // the list F5 opens: "ricerca3" or "ricerca2"
};
// The types in the order of the window's options Option1 … Option5.
const std::array<MovementTypeInfo, 5>& EntryMovementTypes();

// The party checked for the movement, kept by the window.
struct MovementParty {
    QString code;  // accountCode
    AccountRecord account;
};

// Reads the account named exactly `name` (index 1); NotFound when none.
qint16 FindPartyByName(const QString& name, MovementParty& out);
// Reads the party again by its code, as it is now; NotFound when it is gone.
qint16 ReadPartyAgain(const QString& code, MovementParty& out);
// Whether `party` may be the party of a movement of `type`.
bool PartyFitsType(const AccountRecord& party, const MovementTypeInfo& type);

// The discount or surcharge a party presets, as the percentage fields show
// it: "+10", "-5", "0".
QString PercentageText(qint16 percentage);
// The three percentages a party presets for `type`: none unless the type
// is an unload or a customer return and the party asks for them.
std::optional<std::array<QString, 3>> PresetPercentages(const AccountRecord& party, const MovementTypeInfo& type);

// The price a party's price list presets for an article: loads and unloads
// to a party with a price list number 0 … 50 (entry 0 belongs to no list and
// holds 0); none otherwise.
std::optional<double> PresetPrice(const ArticleRecord& article, const AccountRecord& party,
                                  const MovementTypeInfo& type);

// Price × quantity, then each percentage in turn: v := v + v × p / 100, p the
// number at the start of the text (a point is the decimal separator; a
// comma ends the number; no number counts 0).  Unrounded.
double MovementValue(double price, double quantity, const std::array<QString, 3>& percentages);

// What a registration posts: every field of the movement is filled here,
// nothing comes from an earlier movement.
StockMovementRecord EntryMovement(const MovementTypeInfo& type, const QString& dateKey, const QString& documentNumber,
                                  const ArticleRecord& article, double quantity, double value,
                                  const MovementParty& party);

}  // namespace warehouse
