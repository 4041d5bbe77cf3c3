#pragma once
// Customers and suppliers: the checks and writes behind their entry and
// change windows.  One rule set, two configurations (customer, supplier);
// each routine beeps and shows its own messages, the window only moves the
// focus and clears.

#include "shared/records/AccountRecord.h"

#include <QString>
#include <QStringList>

namespace parties {

enum class PartyKind { Customer, Supplier };

// The payment condition a party gets when none is chosen.
inline constexpr char kDefaultPaymentTerm[] = "Rimessa diretta a vista";

// "c" or "f", "00001" or "00002".
QString KindCode(PartyKind kind);
QString GroupCode(PartyKind kind);
// Customers carry discounts and the "Automatico" flag; suppliers do not.
inline bool HasDiscounts(PartyKind kind) { return kind == PartyKind::Customer; }

// A discount as typed (a sign and two digits): the signed percentage,
// 0 for an empty field, held within -99 … 99.
qint16 DiscountFromText(const QString& text);
// A discount as shown: "+5", "-3"; 0 is an empty field on the entry
// window and "0" on the party card ("Sconti/Maggioraz.").
enum class ZeroDiscount { Blank, Digit };
QString DiscountText(int value, ZeroDiscount zero = ZeroDiscount::Blank);

// The names of every payment condition, in the order of their name index;
// empty when the archive cannot be opened (reported by the opener).
QStringList PaymentTermNames();

// The entry window's check when its name field is left: true, after a beep
// and "Già registrato", when an account of any kind has `name`, letter case
// and outer blanks aside.
bool NameTakenOnLeave(const QString& name);

enum class SaveOutcome {
    Saved,
    NameMissing,  // "Non è stata inserita la ragione sociale"
    NameTaken,    // "Descrizione già registrata"
    WriteFailed,  // reported; the window keeps what was typed
};

// "&Registra" of the entry window.  `entered` holds the fields of the
// controls (name as typed, discounts already as numbers); numbering, group,
// kind, ordering key and the default payment condition are set here.  On
// success the party is copied into the next year when that year is open and
// has no account of its name.  `accountCode` gets the number given.
SaveOutcome AddParty(PartyKind kind, const AccountRecord& entered, QString& accountCode);

// Adds `party` under `accountCode` to the chart of the year after the
// current one, when that year has been opened and holds no account of the
// party's name (in any letter case) nor one of its number.  Silent; true
// when copied.
bool CopyPartyToNextYear(const AccountRecord& party, const QString& accountCode);

// The change window's load: true with the party when the chart holds an
// account of exactly `name` and of the window's kind; otherwise a beep, and
// `out` and `accountCode` are left as they were (nothing of a record read is
// handed on).
bool LoadParty(PartyKind kind, const QString& name, AccountRecord& out, QString& accountCode);

// "&Registra" of the change window: `edited` is the party as loaded with the
// controls' fields written over it; group, kind and nature are set here and,
// for a supplier, the stored discounts are kept from `loaded`.
SaveOutcome ChangeParty(PartyKind kind, const QString& accountCode, const AccountRecord& loaded,
                        const AccountRecord& edited);

}  // namespace parties

namespace parties {


}  // namespace parties
