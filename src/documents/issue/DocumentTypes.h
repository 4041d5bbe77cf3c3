#pragma once
// The document types the issue window offers, where each is kept in a
// document chain record, which numbering series it counts in and what it
// posts; the type code of each slot for printing.  Every window and routine
// of the documents asks these tables, so a series or a slot is written once.

#include <QString>
#include <array>
#include <vector>

namespace documents {

// The slots of a chain record (field s holds the number of slot s).
inline constexpr int kSlotCount = 12;
inline constexpr int kOfferSlot = 1;
inline constexpr int kOrderConfirmationSlot = 2;
inline constexpr int kDdtSlot = 4;
inline constexpr int kInvoiceSlot = 6;
inline constexpr int kReturnNoteSlot = 7;
inline constexpr int kCreditNoteSlot = 9;
inline constexpr int kSupplierOrderSlot = 10;
inline constexpr int kGoodsReceivedSlot = 11;
inline constexpr int kInternalUnloadSlot = 12;

// The type options of the issue window, by their index.
enum class DocumentKind {
    Offer = 1,
    OrderConfirmation = 2,
    Ddt = 4,
    ReturnNote = 5,
    Invoice = 9,
    CreditNote = 10,
    SupplierOrder = 11,
    GoodsReceived = 12,
    InternalUnload = 13,
};

struct DocumentType {
    DocumentKind kind;
    int option;             // index of the type option of the issue window
    QString caption;        // the option's caption
    QString typeCode;       // the code its layout is chosen by: "of", "co", "bv", ...
    int slot;               // where a chain record keeps its number and date
    QString seriesCounter;  // the counter of its numbering series
    std::vector<int> seriesSlots;  // the slots over which a number is unique in the series
    bool checksSalesRegister;      // the sales VAT register holds the series' numbers too
    qint16 invoiceKind;            // what the record stores as its invoice kind
    QString movementType;          // the stock movement of each article row; empty: none
    bool warnsStock;               // an article without stock is told when its row is loaded
    bool hasTransportPage;         // the shipping data belong to the type
    bool hasParty;                 // the document needs a party
};

// The nine types in the order of the window's options.
const std::array<DocumentType, 9>& DocumentTypes();
// The type of option `option`; nullptr for an index that is no type.
const DocumentType* DocumentTypeByOption(int option);
const DocumentType& TypeOf(DocumentKind kind);

// The code under which the document of slot `slot` (1-12) prints: "of",
// "co", "bp", "bv", "fp", "fa", "br", "bb", "nc", "or", "bc", "rr"; slot 6
// prints as "fv" when its invoice is a summary invoice (invoice kind 2).
QString SlotTypeCode(int slot, int invoiceKind = 1);

}  // namespace documents
