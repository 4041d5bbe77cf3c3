#pragma once
// The document being composed: its type with slot and series, the header
// (number, date, party name, cash discount, withholding, note line), up to
// 100 rows, the 25 VAT buckets, the totals, the transport data and the party
// with its price list and discounts.  The issue window, the follow-up
// window, the revision and the till keep their document here; the posting
// engine reads it.  Nothing here writes an archive: the article and the
// party are read, the counters only looked at.
//
// The arithmetic keeps the buckets, the rates and the withholding amount as
// four-decimal fixed-point amounts and the row amounts and totals as doubles,
// each step in the order the program has always computed it, so that a cent
// never moves between the screen, the record and the register.

#include "documents/issue/DocumentTypes.h"
#include "shared/Numbers.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/DocumentRecord.h"
#include "shared/records/SalesOfferRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>

namespace documents {

inline constexpr int kWorkspaceRows = 100;  // the rows a document of the window holds
inline constexpr int kBucketCount = 25;     // one per slot of the VAT code table
inline constexpr int kCodeWidth = 13;       // row code
inline constexpr int kDescriptionWidth = 30;

inline const QString kFreeTextCode = QStringLiteral("*");
inline const QString kNoteCode = QStringLiteral("**");

// One row.  An empty code is a free row; "*" a free-text row and "**" a note
// row carry a description only; any other code is an article's.
struct DocumentRow {
    QString code;
    QString description;
    double quantity = 0;
    double price = 0;
    qint16 discount1 = 0;  // percentages applied in cascade: negative a
    qint16 discount2 = 0;  // discount, positive a surcharge, -99 to +99
    qint16 discount3 = 0;
    double amount = 0;     // euro, two decimals after rounding
    QString vatCode;
    QString movementKey;   // the stock movement the issue wrote for the row

    bool isFree() const { return code.isEmpty(); }
    bool isTextRow() const { return code == kFreeTextCode || code == kNoteCode; }
    bool isArticleRow() const { return !code.isEmpty() && !isTextRow(); }
    // Whether anything but the movement key is set.
    bool hasContent() const;
};

// Whether the amount `row` gets from its figures (its own amount when it has
// none) stays within what an amount field holds (±999.999.999,99).
bool RowAmountFits(const DocumentRow& row);
// The figure that takes the amount of `row` past that bound, for the cursor
// to go back to: the price when quantity times price passes it before the
// percentages, the amount of a row without figures, otherwise the first
// percentage whose step passes it; None when the amount fits.
enum class RowFigure { None, Price, Amount, Discount1, Discount2, Discount3 };
RowFigure FigurePastTheBound(const DocumentRow& row);

// The shipping data of the transport page.
struct TransportData {
    qint16 carriageTerms = 1;  // 1 "Porto franco", 2 "Porto assegnato"
    qint16 transportBy = 1;    // 1 "Mittente", 2 "Vettore", 3 "Destinatario"
    QString carrierName;
    QString carrierAddress;
    QString goodsAppearance;
    qint16 packageCount = 0;
    double netWeight = 0;
    double grossWeight = 0;
    QString reason;
    QString date;  // "dd/mm/yyyy" as typed; empty when none
    QString time;  // "hh.mm" as typed; empty when none
};

// The shipping data and the note line into a record: the options when one
// is chosen (0 keeps the record's), the carrier only with "Vettore".
void TransportToRecord(const TransportData& data, const QString& noteLine, DocumentRecord& record);

// The party of the document, read from the chart of accounts.  Until one is
// loaded it gives no discounts, automatic discounts and no price list.
struct DocumentParty {
    QString code;  // account number; empty when no party is loaded
    AccountRecord account;
    bool loaded() const { return !code.isEmpty(); }
};

// How a typed row code is looked up.
enum class ArticleSearch { Code, Barcode, SupplierCode };

// The parameters row entry and the totals follow.
struct RowSettings {
    bool autoQuantityOne = false;
    bool warnNotInStock = false;
    bool warnNotAvailable = false;
    double withholdingRate = 0;  // percent
};
// The settings the parameters of the company hold now.
RowSettings CurrentRowSettings();

// What loading an article into a row did, for the window to show.
struct ArticleEntry {
    bool found = false;          // false: beep, empty the field, keep the row
    // The article's list price (or the rules) would take the row's amount
    // past what an amount field holds: nothing was changed.
    bool amountTooLarge = false;
    ArticleRecord article;
    bool noteRowAdded = false;   // a note row with the second description follows the row
    bool rulesApplied = false;   // discounts, promotion and default quantity were applied
    QStringList warnings;        // the stock warnings to show, in order ("Attenzione", 64)
};

// The number proposed for a type: the series counter plus 1; a counter that
// cannot be read proposes 1 (its status is kept for the report).
struct NumberProposal {
    qint32 number = 1;
    qint16 status = 0;
};
// Reads the series counter of `type`; writes nothing.
NumberProposal ProposeNumber(const DocumentType& type);
// Whether `number` is taken in the series of `type`: a stored document holds
// it in one of the series' slots, or, for invoices and credit notes, a line
// of the sales VAT register.  0 counts as taken.  A read that fails counts
// as not found.
bool NumberTaken(const DocumentType& type, qint32 number);

// The ordinary (VAT-exclusive) buckets of `rows`: each row's amount into the
// bucket whose code is the row's VAT code (a row without one, or with a code
// of no bucket, counts in none), less the cash discount (percent, rounded to
// four decimals), cut down to the cent; each bucket's VAT half up to the
// cent.  The workspace and summary invoicing compute their buckets with it.
void ComputeOrdinaryBuckets(std::span<const DocumentRow> rows, const std::array<QString, kBucketCount>& codes,
                            const std::array<FixedPointAmount, kBucketCount>& rates, qint16 cashDiscount,
                            std::array<FixedPointAmount, kBucketCount>& taxable,
                            std::array<FixedPointAmount, kBucketCount>& vat);

// The rows with a code into rows 1, 2, 3 … of `d`, in their order, with
// their movement keys; the record's other rows are left as they are.
void PackRows(std::span<const DocumentRow> rows, DocumentRecord& d);

// The list price of `article` for the price list `priceListNumber` (1-50);
// none for list 0, a number out of range or a price of 0.
std::optional<double> ListPrice(const ArticleRecord& article, int priceListNumber);
// The first percentage of a row after the promotion: `current` when the
// document's date key (yyyymmdd) lies outside the period or the article has
// no promotion discount; otherwise by the promotion's combine mode (1 only
// without a percentage, 2 when the promotion reduces more, 3 added, not
// below -99), rounded half to even.
qint16 PromotionPercentage(qint16 current, double promotionDiscount, const SalesOfferRecord& promotion,
                           const QString& dateKey);
// The stock warnings loading `article` into a document of `type` shows.
QStringList StockWarnings(const DocumentType& type, const ArticleRecord& article, const RowSettings& settings);
// A percentage field's text as a whole number: a leading sign allowed, an
// empty text 0, half to even, held within -99 to +99.
qint16 ReadPercentage(const QString& text);
// A percentage as its field shows it: "+5", "-10", empty for 0.
QString PercentageText(qint16 percentage);

class DocumentWorkspace {
public:
    DocumentWorkspace();

    // ---- type and header ----
    const DocumentType* type = nullptr;  // chosen when the number field is first entered
    qint32 number = 0;                   // the accepted number; 0 none yet
    QString date;                        // "dd/mm/yyyy"
    QString partyName;                   // as typed in the party field
    QString cashDiscountText;            // the cash-discount box, read as a number
    bool withholding = false;            // "Documento con ritenuta d'acconto"
    bool earlierYearCreditNote = false;  // credit note for invoices of an earlier year
    qint16 destinationIndex = 0;         // the party's goods destination, 0 none
    QString noteLine;

    bool isInternalUnload() const { return type && type->kind == DocumentKind::InternalUnload; }
    // The cash discount as a number (text that does not begin with one: 0).
    qint16 cashDiscount() const;

    // ---- rows, 1 to 100 (element 0 is never used) ----
    std::array<DocumentRow, kWorkspaceRows + 1> rows{};
    int currentRow = 0;  // where InsertEmptyRow makes room
    // Whether any row holds a code.
    bool hasRows() const;

    // ---- VAT code table and buckets, slots 0 to 24 ----
    std::array<QString, kBucketCount> vatSlotCode{};
    std::array<FixedPointAmount, kBucketCount> vatSlotRate{};
    std::array<FixedPointAmount, kBucketCount> vatSlotTaxable{};
    std::array<FixedPointAmount, kBucketCount> vatSlotVat{};
    // Fills the codes and rates from the VAT code table (free slots empty).
    // Answers 0 or the status of the first read that failed.
    qint16 LoadVatSlots();

    // ---- totals ----
    double goodsTotal = 0;
    double taxableTotal = 0;
    double vatTotal = 0;
    double documentTotal = 0;
    FixedPointAmount withholdingAmount;

    // ---- transport data and party ----
    TransportData transport;
    DocumentParty party;
    // The promotion as it stood when the window was loaded.
    SalesOfferRecord promotion;
    RowSettings settings;

    // Empties the document (rows, buckets, totals, header, transport data
    // and party) for a new one; the type, the VAT slots, the promotion and
    // the settings stay.
    void Clear();
    // Takes `account` (number `code`) as the party.
    void SetParty(const QString& code, const AccountRecord& account);
    // No party: no discounts, automatic discounts, no price list.
    void ClearParty();

    // ---- arithmetic ----
    // Recomputes row r's amount, the goods total, the buckets and the
    // totals; the VAT-inclusive way for an internal unload.
    void ComputeRowAmount(int r);
    void ComputeRowAmountInclusive(int r);
    // Whether row r's amount, with `quantity` and `price` in place of its
    // own, stays within what an amount field holds (±999.999.999,99): the
    // row entry refuses a quantity or price that would pass it.
    bool RowAmountFits(int r, double quantity, double price) const;
    // Recomputes the buckets and totals from the stored row amounts, always
    // the ordinary (VAT-exclusive) way.
    void calcola1();
    // The VAT-inclusive buckets and totals from the stored row amounts.
    void ComputeInclusiveTotals();
    // Makes row currentRow empty, moving the rows below it down one place
    // (the former row 100 is lost); nothing when currentRow is 0.
    void InsertEmptyRow();
    // Sorts the rows by code (empty rows last; equal codes keep their order).
    void ordinacodice();
    // Sorts the rows by description, over rows 1 to the last with a code.
    void ordinades();

    // ---- row entry ----
    // The code field left empty: the row becomes free.
    void ClearRow(int r);
    // "*" or "**" left in the code field: the description stays, the
    // figures become 0 and the VAT code empty.
    void SetTextRow(int r, const QString& code);
    // An article code left in the code field of row r, looked up by
    // `search`.  `codeAtFocus` is what the field held when it got the focus:
    // the discounts, the promotion and the default quantity are applied only
    // when it was empty or is the same code.
    ArticleEntry EnterArticle(int r, const QString& typed, ArticleSearch search, const QString& codeAtFocus);
    // Makes row r + 1 a note row with `text`, inserting it when that row is
    // taken.  Refused (false) when r is 98 or more, or when inserting would
    // push a used row 100 out of the document.
    bool AddNoteRow(int r, const QString& text);
    // The party's discounts into row r when the party asks for them.
    void ApplyPartyDiscounts(int r);
    // F8 in row r's description: the next row becomes a note row (its other
    // columns stay).  False when r is the last row.
    bool ContinueDescription(int r);

    // ---- the record ----
    // The record of the document as the issue stores it: the type's slot
    // number and date, party code, rows gathered without gaps, buckets,
    // totals, transport data and withholding.  The internal key is the
    // caller's.
    DocumentRecord ComposeRecord(const QString& vatRegistrationNumber = QString()) const;

private:
    void computeAmount(int r);
    void computeGoodsTotal();
    void computeOrdinaryTotals();
};

}  // namespace documents
