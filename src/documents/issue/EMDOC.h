#pragma once
// EMDOC: composes and issues one document at a time (offer, order
// confirmation, DDT, return note, accompanying invoice, credit note, supplier
// order, goods-received note, internal unload): its type, number, date and
// party, up to 100 rows shown fifteen at a time, totals, transport data, the
// issue, the print of the document issued and the preview of the one being
// composed.

#include "documents/issue/DocumentWorkspace.h"
#include "shared/EntryFields.h"
#include "shared/Window.h"
#include "shared/records/AccountRecord.h"

#include <array>
#include <map>

class AmountField;
class ArticleCodeField;
class NameCompletionField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;

class EMDOC : public windows::Form {
    Q_OBJECT
public:
    explicit EMDOC(QWidget* parent = nullptr);

    // Clears the document for the next one; the type, the date and the
    // transport choices stay.
    void azzeratutto();
    // Shows in the fifteen lines the rows from the scroll bar's value on.
    void visual();
    // Recomputes the buckets and totals from the row amounts and shows them.
    void calcola1();
    // Sorts the rows by code, or by description, and shows them from row 1.
    void ordinacodice();
    void ordinades();

    // The document being composed.
    const documents::DocumentWorkspace& workspace() const { return ws_; }

    // The type options, by their index (1, 2, 4, 5, 9, 10, 11, 12, 13).
    static const std::array<int, 9>& TypeIndexes();
    int selectedType() const;
    QRadioButton* typeOption(int index) const { return Option1.at(index); }

    // ---- page 0 "Documento" ----
    QTabWidget* TabPro1;
    std::map<int, QRadioButton*> Option1;
    QLabel* Label46;         // " Corrisp./Ric.fisc."
    QLabel* Label6;          // "Numero:"
    QLineEdit* text1;        // the number
    QLabel* Label7;          // "Data:"
    DateField* text2;        // the date
    QLabel* Label3;          // "Cliente" / "Fornitore"
    QLineEdit* text7;        // the party's name
    QLabel* Label34;         // its second name line
    QLabel* Label35;         // its address
    QLabel* Label36;         // its post code and city
    QPushButton* Command5;   // "&Mostra scheda"
    QPushButton* command6;   // "&Varia dati"
    QPushButton* Command7;   // "N&uovo cliente" / "N&uovo fornitore"
    QLabel* Label33;         // "Destinazione merce"
    QSpinBox* Spin1;
    QLabel* LabelSPIN;
    QLabel* Label30;         // destination name
    QLabel* Label31;         // destination address
    QLabel* Label32;         // destination city
    QLabel* Label1;          // "N. copie"
    QComboBox* Combo2;       // copies
    QCheckBox* Check1;       // withholding
    QLabel* Label900;        // "Importo rit.acconto:"
    QLabel* Label901;
    QCheckBox* Check2;       // credit note for invoices of an earlier year

    // ---- page 1 "Articoli" ----
    std::array<QLabel*, 16> prog{};
    std::array<ArticleCodeField*, 16> Codice{};
    std::array<QLineEdit*, 16> des{};
    std::array<AmountField*, 16> Quantita{};
    std::array<AmountField*, 16> prezzo{};
    std::array<QLineEdit*, 16> Sconto1{};
    std::array<QLineEdit*, 16> sconto2{};
    std::array<QLineEdit*, 16> sconto3{};
    std::array<AmountField*, 16> importo{};
    QScrollBar* Scroll1;
    QRadioButton* Option13;  // " Articolo"
    QRadioButton* Option14;  // " Barre"
    QRadioButton* Option15;  // " Fornitore"
    QPushButton* CSCmdBtn1;  // sort
    QPushButton* CSCmdBtn2;  // "IVA"
    QPushButton* CSCmdBtn3;  // new article
    QLabel* Label38;         // "Sc. cassa"
    QComboBox* Combo1;       // cash discount
    QLabel* Label20;         // "Esist.:"
    QLabel* Label17;
    QLabel* Label19;         // "Disp.:"
    QLabel* Label18;
    QLabel* Label11;         // "Totale merce:"
    QLabel* Label10;
    QLabel* Label13;         // "Totale fattura:"
    QLabel* Label12;

    // ---- page 2 "Dati spedizione" ----
    QRadioButton* Option16;  // "Porto franco"
    QRadioButton* Option17;  // "Porto assegnato"
    QRadioButton* Option18;  // "Mittente"
    QRadioButton* Option19;  // "Vettore"
    QRadioButton* Option20;  // "Destinatario"
    QLineEdit* text10;       // reason of transport
    QLineEdit* aspetto;
    QLineEdit* colli;
    AmountField* pesonetto;
    AmountField* pesolordo;
    DateField* datatrasporto;
    QLineEdit* oratrasporto;
    QLabel* Label22;         // "Nominativo vettore"
    QLineEdit* Vettorenome;
    QLabel* Label23;         // "Indirizzo vettore"
    QLineEdit* vettorevia;
    QLineEdit* Riganote;

    // ---- commands ----
    QPushButton* command1;   // "&Registra"
    QPushButton* Command2;   // "&Stampa"
    QPushButton* command8;   // "An&teprima"
    QPushButton* Command3;   // "&Nuovo docum."
    QPushButton* Command4;   // "&Annulla"

protected:
    // A window made on this one (the revision): its own name and caption.
    EMDOC(const windows::WindowSetup& setup, QWidget* parent);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void buildDocumentPage(QWidget* page);
    void buildRowsPage(QWidget* page);
    void buildTransportPage(QWidget* page);
    void buildCommands();
    void typeChosen(int index);
    void withholdingClicked();
    void transportByClicked();
    void showDestination();
    void setPagesAvailable(bool rows, bool transport);
    virtual void activated();

    // The party field.
    void partyEntered();
    bool partyLeft();
    void clearPartyShown();
    void showParty(const AccountRecord& party);
    void showPartyCard(bool change);
    // The change window of the document's side: the supplier's for a
    // supplier document, the customer's otherwise.
    QString changeWindowOfSide() const;
    // The revision's rule: "&Varia dati" opens the change window of the
    // document's side whatever the name's account, and leaving the party
    // field opens none.
    virtual bool changeWindowBySide() const { return false; }
    void newParty();
    bool transportDateLeft();

    // The number field.
    // The number field entered: the type frozen, the header enabled, the
    // pages of the type available, "&Stampa" and its copies put away.
    void freezeType();
    virtual void numberEntered();
    virtual bool numberLeft();
    // The number refused: the cursor back there, the number emptied as the
    // number's entry empties it.
    void numberRefusedBack();

    // The rows.
    int rowOf(int line) const;
    void showLine(int line);
    void showTotals();
    void showStock(const ArticleRecord& article);
    void advanceRows(int s);
    void moveFocus(QWidget* w);
    documents::ArticleSearch searchMode() const;
    void hookLine(int line);
    void codeEntered(int line);
    bool codeLeft(int line);
    void descriptionEntered(int line);
    void descriptionContinued(int line);
    void descriptionLeft(int line);
    // The quantity or price typed in `field` for row r, before the row
    // takes it: false for a text that is no amount (the field refuses it),
    // and for a value that would make the row's amount larger than an
    // amount field holds: the field then holds no amount, so leaving it and
    // "&Registra" refuse it there, with the cursor in it.
    enum class Figure { Quantity, Price };
    bool readFigure(AmountField* field, int r, Figure figure, double& out);
    void quantityLeft(int line);
    void priceLeft(int line);
    // A percentage that would make the row's amount larger than an amount
    // field holds is refused: a beep, "Importo non valido", the cursor back
    // in it, the row unchanged.
    void percentageLeft(int line, int which);
    // The beep and message of a row amount refused.
    void refuseRowAmount(bool beep = true);
    // The row whose own code was put back into its line after a code was
    // refused there; 0 when none.
    int codeRestoredRow_ = 0;
    // A line's code as "&Registra" leaves it: a code its row holds already
    // stands as shown (leaving it would price the row again from the list,
    // after the operator saw it) and the answer is true.  Another is taken
    // as on leaving the field, or refused, and the answer is false: either
    // way the window now shows what it would store, and stores nothing until
    // the operator has seen it.
    bool codeTaken(int line);
    // Set while "&Registra" leaves the field the cursor was in.
    bool leavingForSave_ = false;
    // "&Registra" reached with the cursor still in a row's code (the button
    // called without the focus moving to it): that code is taken as
    // codeTaken says; false, with the cursor in the code, when it is
    // refused or changes its row.
    bool codeInFocusTaken();
    // "&Registra": every row's amount, with the percentages as shown, within
    // what an amount field holds; otherwise the refusal with the cursor in
    // the field that makes it too large (its row brought into view).
    bool rowAmountsFit();
    void amountEntered(int line);
    // The first key typed into a line's amount says what the row does not
    // allow; Tab through an empty row stops nowhere.
    void amountTyped(int line);
    bool amountWarned_ = false;
    QString amountAtFocus_;
    void amountLeft(int line);
    void replaceVatCodes();

    // The header and transport page into the workspace, as the issue and
    // the preview read them.
    void takeHeader();

    // The commands.
    // "&Registra": the entry checks, then the issue through the posting
    // engine; the window is cleared only when the document stands.
    virtual void issue();
    // The checks of "&Registra" in their order, the first refusal told with
    // its page and focus; true when the document may be posted.
    bool entriesAccepted();
    // The number shown, checked (and, in a revision, loaded) now if the
    // window has not yet accepted it: false when refused.
    bool numberChecked();
    // The number's leave check, still to run, made once the event under way
    // is over.
    void checkNumberLeftLater();
    virtual void printIssued();
    // The copies of the document stored under issuedDocumentKey_, as many as
    // "N. copie" says; "&Stampa" is then disabled until the next posting.
    void printCopies();
    void newDocument();
    void preview();
    // The transport texts the printer reads, emptied for a type without
    // the transport page.
    void handOverTransport();

    NameCompletionField* partyField_ = nullptr;
    FieldChecks checks_;
    documents::DocumentWorkspace ws_;
    bool numberRefused_ = false;
    bool numberCheckQueued_ = false;  // the number's leave check, still to run
    bool ready_ = false;  // the window has shown and the operator may act
    QString issuedDocumentKey_;
    // Row entry.
    QString codeAtFocus_;
    QString descriptionAtFocus_;
    double quantityAtFocus_ = 0;
    bool articleJustLoaded_ = false;
    int articleLoadedLine_ = 0;
    bool articleHasNoteLine_ = false;
    bool descriptionContinued_ = false;
};
