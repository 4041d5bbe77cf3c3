#pragma once
// How the windows that call up a stored document by type and number (the
// revision, the cancellation, the reprint and the view) see the nine types:
// each window's option controls, captions, print codes and refusals, in one
// table; the lookup of the stored document by its slot and number; and the
// chain check that keeps a document followed by a later one from being
// revised or cancelled.
//
// The option index of a window is not the slot: "Bolla reso" is kept in slot
// 7, the invoice in slot 6, the credit note to the internal unload in slots 9
// to 12.  Every lookup goes by the slot this table gives.

#include "documents/issue/DocumentTypes.h"
#include "shared/records/DocumentRecord.h"

#include <QString>
#include <array>

namespace documents {

// The four windows.
enum class LookupWindow { Revision, Cancellation, Reprint, View };

// What a window does when a number typed is 0.
enum class ZeroNumber {
    Beep,           // beep, focus back to the number, no message
    BeepOnConfirm,  // nothing when the number is left; the confirming button beeps
    LookedUp,       // looked up as "00000" like any number
};

// What a window does when the stored party is not in the chart of accounts.
enum class PartyMissing {
    ReportRead,    // the archive error of the read (archive 1); the load goes on
    RefuseLoad,    // beep and message, focus back to the number (not for the internal unload)
    TellAndGoOn,   // beep and message; the window goes on
};

// One type as one window offers it.
struct LookupType {
    const DocumentType* type = nullptr;  // the type (kind, slot, series)
    int option = 0;        // the index in the option array, or the N of a separate control "OptionN"
    QString control;       // the control's object name: "Option1" (an array entry) or "Option8"
    QString caption;
    int slot = 0;          // where the chain keeps its number and date
    QString typeCode;      // handed to printing: "of", "co", "bv", "br", "fa"/"fv", "nc", "or", "bc", "rr"
    QString partyHeading;  // "Cliente" or "Fornitore"
    bool isInvoice() const { return slot == kInvoiceSlot; }
};

struct LookupWindowRules {
    LookupWindow window;
    bool optionArray = false;         // the types are entries of one array `Option1`
    QString numberField;              // "text1" or "text3"
    std::array<LookupType, 9> types;  // in the window's order
    ZeroNumber zeroNumber = ZeroNumber::Beep;
    PartyMissing partyMissing = PartyMissing::ReportRead;
    QString partyMissingMessage;      // empty with ReportRead
    bool appliesChainRules = false;   // the revision and the cancellation
    QString chainRefusal;             // their message ("Errore", 48)
    bool onlyAccompanyingInvoice = false;  // the revision: another invoice kind is refused silently
    bool printsInvoiceKind = false;        // the reprint: an accompanying invoice prints as "fa"
};

const LookupWindowRules& RulesOf(LookupWindow window);
// The type of the option `option` (array index or control number) of a
// window; nullptr for an index that is no type of it.
const LookupType* LookupTypeByOption(LookupWindow window, int option);
// The type of the window whose slot is `slot`; nullptr for a slot it does
// not offer (3, 5, 8).
const LookupType* LookupTypeBySlot(LookupWindow window, int slot);

// The code the stored document prints under in that window: the type's,
// except that the reprint prints an accompanying invoice (invoice kind 1) as
// "fa".  Empty for the view, which prints nothing.
QString PrintCodeOf(LookupWindow window, const LookupType& type, const DocumentRecord& stored);

// A stored document as the lookup found it.
struct StoredDocument {
    qint16 status = 1;      // of the read: 0 found; no archive error is reported for it
    QString key;            // the chain record's eight-digit key, empty when not found
    DocumentRecord record;  // the chain record; empty when not found
    bool found() const { return status == 0; }
};

// Reads the chain whose slot `slot` holds `number` ("00000"), through that
// slot's number index.  Opens and closes `xx`.
StoredDocument LookUpDocument(int slot, qint32 number);
// Reads a chain by its key (the re-read under the key before a write).
StoredDocument LookUpDocumentByKey(const QString& key);

// The chain check: whether a later document of the chain follows the one of
// `slot` (an offer once slot 2, 4 or 6 holds anything, "riep." included; an
// order confirmation once 4 or 6; a DDT once 6; a supplier order once 11;
// the other types never).
bool LaterDocumentExists(int slot, const DocumentRecord& chain);

// What a load of the revision or the cancellation answers for a found
// record: accepted, refused without a word (beep only), or refused by the
// chain rules with the window's message.
enum class LoadVerdict { Accepted, RefusedSilently, RefusedByChain };
LoadVerdict JudgeLoadedDocument(LookupWindow window, const LookupType& type, const DocumentRecord& stored);

}  // namespace documents
