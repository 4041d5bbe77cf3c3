#pragma once
// What every registration and revision window of the sales and purchase
// sides shows and does while the operator types: the header fields, the nine
// rows, the checks made when a field is left, the row VAT, the total, the
// VAT-amount double-click, the keypad comma, the hints, completion and F5
// lookups.
//
// A window of the family derives from RegistrationWindow<QWidget> (an entry
// window, modeless in the main window's area) or RegistrationWindow<QDialog>
// (a revision, modal), passes a RegistrationLayout (its setup, the labels,
// the party's kind and lookup, whether rows carry an account) and writes only
// what is its own:
//   - register(): read entry(), run its checks (Entry.h), show a refusal with
//     refuse(), post (Posting.h) and then clear or close;
//   - a revision calls beginRevision(register, register routine) in its
//     constructor: the base loads and shows the registration, runs the
//     routine at "&Registra" (with AskRegeneratePaidDeadlines) and removes
//     the registration at "&Elimina" (asking the same before a paid
//     deadline goes); the window adds only its own fields
//     (entryToRegister()).
// Controls carry their names; the rows are arrays named "controp",
// "imponibile", "codiva", "importoiva" with the property "Index" 0 to 8.

#include "registrations/common/Entry.h"
#include "registrations/common/Posting.h"
#include "shared/Window.h"

#include <QDialog>
#include <array>
#include <functional>

class AmountField;
class DateField;
class FieldChecks;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct VatCodeRecord;

namespace registrations {

struct RegistrationLayout {
    windows::WindowSetup setup;
    QString numberLabel = QStringLiteral("N. fattura:");
    QString documentDateLabel = QStringLiteral("Data fattura:");
    QString partyLabel = QStringLiteral("Cliente:");
    QString totalLabel = QStringLiteral("Importo fattura:");
    QString partyKind = QStringLiteral("c");
    QString partyLookup = QStringLiteral("ricerca2");
    QString rowKind = QStringLiteral("cc");
    QString rowLookup = QStringLiteral("ricerca5");
    bool withAccounts = true;          // the rows have an account column (else controp and Label7 are null)
    bool amountsTabStops = false;      // the total and VAT amounts are reached with Tab too
    bool nonDeductibleAllowed = false; // purchases accept non-deductible codes
    bool presetDates = true;           // entering a date field presets the year (not in revisions)
    bool withDocument = true;          // number, document date, party and total (not in the takings)
    bool journalWarning = false;       // leaving the registration date warns of a printed journal
    QString secondButton = QStringLiteral("&Annulla");
    int rows = kRows;                  // up to kMaxRows
    int rowStep = 360;                 // twips from one row to the next
    bool numberIsRegisterKey = true;   // the number is the register's five digits (sales); false: free text
};

// Makes the credit notes' box "Check1" (a credit note on invoices of an
// earlier fiscal year) under nine rows, reached with the mouse only and
// clear, and moves the two buttons below it.
QCheckBox* AddPriorYearBox(QWidget* window, QPushButton* registra, QPushButton* second);
// The height the box adds to a window of nine rows, in twips.
inline constexpr int kPriorYearBoxRoom = 420;

// Leaving the date field `f` of a registration: a field left empty (the
// mask, or the mask with the fiscal year) takes `whenEmpty`, then the date
// is checked, in the fiscal year when `inYear`, else in any year; the answer
// is the check's, and `checked` the text as the check left it.  A refused
// date stays in the field as typed until the operator corrects it: the check
// empties a date that reads as 0 ("00/00/2024"), and a field emptied so
// would take today's date, unasked, the next time it is left.
bool LeaveDateField(DateField* f, const QString& whenEmpty, bool inYear, QString& checked);

// The paid-deadline question of a revision (kPaidDeadlineQuestion, Yes/No
// with No the default, "ATTENZIONE"): true to regenerate.
bool AskRegeneratePaidDeadlines();
// The same question of "&Elimina" (kPaidDeadlineDeleteQuestion): true to
// delete the registration with its paid deadline.
bool AskDeletePaidDeadlines();

// A revision window's register routine: checks and replaces registration
// `revising` with `e` (the document date defaulted into `e`), asking
// `confirmPaid` before touching a paid deadline.
using RegisterRoutine =
    std::function<PostingResult(Entry& e, const QString& revising, const ConfirmPaid& confirmPaid)>;

template <class Base>
class RegistrationWindow : public windows::Window<Base> {
public:
    // What the fields hold now.
    Entry entry() const;
    // Puts an entry on screen (a revision's load).
    void show(const Entry& e);
    // Beeps, shows the message and puts the focus where the refusal says.
    void refuse(const Refusal& r);
    // After an entry window's posting: the document date as the checks
    // completed it, a refusal shown with its focus.  True when the
    // registration was written; a failure was reported and the entry stays
    // for another try.
    bool posted(const PostingResult& r, const Entry& e);
    // The offer to acquire the page images of the document just registered
    // (side 1 purchases, 2 sales).
    static void offerDocumentImage(double documentNumber, qint16 side);
    // Empties all but the registration date; the focus goes to it.
    void clearEntry();
    // The VAT of row `i` from its code, run when the code is left (also over
    // a VAT typed by hand); false when the code is refused (the focus goes
    // back to it).
    bool computeRowVat(int i);
    void recomputeDocumentTotal();
    QWidget* fieldOf(Field f, int row) const;
    // The registration a revision window revises (empty in an entry window).
    const QString& registrationNumber() const { return revisedRegistration; }

    QLabel* Label1;
    DateField* text1;       // registration date
    QLabel* Label2;
    QLineEdit* text2;       // document number, up to five digits
    QLabel* Label3;
    DateField* text3;       // document date
    QLabel* Label5;
    QLineEdit* text5;       // party
    QLabel* Label6;
    AmountField* text6;     // total
    QLabel* Label7;         // "Conto "
    QLabel* Label8;         // "Imponibile"
    QLabel* Label9;         // "Codice iva"
    QLabel* Label10;        // "Importo iva"
    std::array<QLineEdit*, kMaxRows> controp{};
    std::array<AmountField*, kMaxRows> imponibile{};
    std::array<QLineEdit*, kMaxRows> codiva{};
    std::array<AmountField*, kMaxRows> importoiva{};
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla" / "&Elimina"

protected:
    explicit RegistrationWindow(const RegistrationLayout& layout, QWidget* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // "&Registra" and the second button.  In a revision (beginRevision) they
    // replace the registration through its register routine and remove it;
    // an entry window overrides registerEntry().
    virtual void registerEntry();
    virtual void secondButton();
    // A revision window's start, from its constructor: the registration
    // whose number is in LookupSearchText, of register `reg`, is loaded and
    // shown (loading only reads: it stays as it is until "&Registra" or
    // "&Elimina"); `routine` replaces it at "&Registra".  Returns what was
    // loaded, for the window's own fields.
    Entry beginRevision(RegisterKind reg, RegisterRoutine routine);
    // What "&Registra" of a revision hands to its register routine: the
    // fields, plus what a window adds of its own.
    virtual Entry entryToRegister() const { return entry(); }
    // Whether the number (five digits) is registered already, checked when
    // the number field is left; the sales register by default (a purchase
    // window looks in its own register).
    virtual bool documentNumberTaken(const QString& fiveDigits) const;
    // The checks of the window's own kind at "&Registra".
    Refusal checkReferences(const Entry& e) const;
    const RegistrationLayout& layout() const { return layout_; }
    int rowCount() const { return layout_.rows; }
    // A field of the window's own checked when it is left (and exempt: a
    // button that leaves without checks).
    void addFieldCheck(QWidget* field, std::function<bool()> check);
    void exemptFromChecks(QWidget* w);
    // The start of a saving button of the window's own: what the fields
    // compute and the check of the field just left come first; false when
    // that check refused (its one message shown).  "&Registra" does it.
    bool leaveForSave();
    // The end of a revision's "&Registra" once its register routine answered:
    // a refusal is shown and the window stays, a posting closes it, a failure
    // (reported) keeps it with what was typed.
    void finishRevision(const PostingResult& r);
    // A revision's "&Elimina": registration `number` of `reg` goes (its lines
    // and its document's deadlines, a paid one only when the operator says
    // so) and the window closes; No, or a failure (reported), removes nothing
    // and keeps it.
    void removeRevision(const QString& number, RegisterKind reg);
    // The VAT of row `i` at the rate of its code `v` (above 0) into its
    // field.  A window that takes the VAT out of a gross amount does it here.
    virtual void applyRate(int i, const VatCodeRecord& v);
    // The protocol field of a purchase window, for refusals that name it.
    QWidget* protocolField = nullptr;
    // The registration a revision replaces: its own document number is no
    // duplicate when the number field is left.
    QString revisedRegistration;

private:
    bool leaveDate(DateField* f, bool inYear);
    bool leaveNumber();
    bool leaveName(QLineEdit* f, const QString& kind);
    // What a change of row `i`'s taxable amount or code computes, without a
    // word: its VAT (unless typed by hand) and the total.  A code the table
    // refuses leaves the row as it is, for its check to refuse.
    void deriveRowVat(int i);
    RegistrationLayout layout_;
    // Whether the operator typed the row's VAT since the program last put it.
    std::array<bool, kMaxRows> vatByHand_{};
    FieldChecks* checks_;
    RegisterKind revisedRegister_ = RegisterKind::Sales;
    RegisterRoutine revise_;
};

}  // namespace registrations
