#pragma once
// The yearly communication of VAT-relevant operations as one plain value:
// the taxpayer's data, the VAT codes left out of the collections, and six
// lists of operations whose cells are texts addressed by column number.  The
// communication window fills it and reads it; the collections, the saved
// work and the telematic file are functions of it.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace comm {

// The six lists, in the order the window sets them up and the saved work
// numbers them ("SP1" … "SP6").
enum class ListId { Sales, Purchases, NoVatNumber, NonResidents, ResidentNotes, NonResidentNotes };
inline constexpr int kListCount = 6;
inline constexpr std::array<ListId, kListCount> kAllLists{ListId::Sales,        ListId::Purchases,
                                                         ListId::NoVatNumber,  ListId::NonResidents,
                                                         ListId::ResidentNotes, ListId::NonResidentNotes};

struct Column {
    const char* header;  // UTF-8
    bool amount;         // right-aligned amount cell
    int width;           // in the list's units; 0 hides the column
};

struct ListShape {
    const char* name;     // the control's name: "XPLV1" …
    const char* tab;      // the caption of its tab
    std::vector<Column> columns;
    bool keyed;           // rows carry the party's account number
    int paymentColumn;    // -1: the operator does not set the payment mode
};
const ListShape& Shape(ListId list);
inline int ColumnCount(ListId list) { return int(Shape(list).columns.size()); }

// One operation: its cells (column 0 the name) and the row key.
struct Row {
    QString key;
    QStringList cells;  // exactly ColumnCount cells
};
// A row of `list` with every cell empty.
Row EmptyRow(ListId list);

// The enumerations; the file takes the first character of the text.
const QStringList& PaymentModes();    // "1 - Importo non frazionato" …
const QStringList& OperationKinds();  // "1 - Cessione", "2 - Acquisto"
const QStringList& VariationKinds();  // "C - Credito", "D - Debito"
const QStringList& Sexes();           // "M", "F"
const QStringList& CommitmentTypes(); // the two entries of the commitment box

inline const QString kEmptyDateMask = QStringLiteral("__/__/____");

// The taxpayer and the intermediary, as the fields of the window hold them.
struct TaxpayerData {
    bool legalPerson = true;  // "Persona giuridica"; false: "Persona fisica"
    QString fiscalCode;       // text1
    QString vatNumber;        // text2
    QString companyName;      // text3
    QString officeTown;       // text4
    QString officeProvince;   // text5
    QString surname;          // text500
    QString firstName;        // text501
    QString birthDate = kEmptyDateMask;  // text502, as the masked field shows it
    QString birthTown;        // text503
    QString birthProvince;    // text504
    QString sex = QStringLiteral("M");  // Combo500: "M", "F" or empty
    QString intermediaryCode; // text7
    QString cafNumber;        // text8
    QString commitmentDate;   // text9, as the field shows it
    QString commitmentType;   // Combo2's text, empty when nothing is chosen
    QString year;             // text10: the fiscal year
};

struct Communication {
    TaxpayerData taxpayer;
    // The VAT codes the exclusion boxes list, in the table's order, and the
    // place chosen in each of the twelve boxes (-1: none).
    QStringList vatCodes;
    std::array<int, 12> exclusions{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::vector<Row>, kListCount> lists;

    std::vector<Row>& list(ListId id) { return lists[std::size_t(id)]; }
    const std::vector<Row>& list(ListId id) const { return lists[std::size_t(id)]; }
    // The codes chosen in the boxes (upper-cased, each once).
    QStringList excludedCodes() const;
};

// The amount form of the lists: the decimal text of the value, "." as the
// point, no grouping, no zero before the point below 1 (1500, 1234.5, .5,
// -.5).
QString AmountText(double value);
// Whole euros: the value rounded down, as decimal text (3000.99 gives 3000,
// -10.5 gives -11).
QString WholeEuros(double value);
// A name as the lists hold it: every "&" doubled; with `blankWhenEmpty` an
// empty name becomes a single blank.
QString ListName(const QString& name, bool blankWhenEmpty = false);

// The year's thresholds: 25000 for 2010, 3000 after; 1 with the tab's box.
double RegisterThreshold(const QString& fiscalYear, bool includeSmall);
// The till documents' threshold: 3600, 1 with the tab's box.
double TillThreshold(bool includeSmall);

}  // namespace comm
