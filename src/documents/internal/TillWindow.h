#pragma once
// The till window: the articles of one sale or internal unloading scanned or
// typed into a list of lines, the running total, the amount received and
// the change, then registered (and printed) as an internal document.  One
// class in two configurations: the till (DOCDOC) proposes the next number
// of the internal series; its revision (REVDOCDOC) calls up a stored till
// document by its number and registers the list in its place.

#include "documents/internal/Till.h"
#include "shared/EntryFields.h"
#include "shared/Window.h"
#include "shared/records/ArticleRecord.h"
#include "shared/records/SalesOfferRecord.h"

class AmountField;
class ArticleCodeField;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;

class TillWindow : public windows::Form {
    Q_OBJECT
public:
    // The calculation of the buckets and totals of the lines, as the
    // registration and the preview make it.
    void calcola3();
    // The document as the window holds it.
    const documents::TillDocument& document() const { return doc_; }
    bool isRevision() const { return revision_; }
    // The internal key of the last document registered from the window.
    QString documentKey() const { return documentKey_; }

    QLabel* Label1;          // "Numero:"
    QLineEdit* text1;        // the number
    QLabel* Label2;          // "Data:"
    DateField* text2;        // the date
    QLabel* Label3;          // "Listino:"
    QComboBox* combo1;       // the price list, " 1" to " 50"
    QLabel* Label4;          // "Sconto:"
    RateField* Sconto1;      // the discount of the next line
    QLabel* Label6;          // "Codice"
    ArticleCodeField* Codice;
    QLabel* Label5;          // the current article's description
    QLabel* Label7;          // "Quantità"
    QLineEdit* Quantita;
    QLabel* Label8;          // "Prezzo   "
    AmountField* text10;     // the unit price, VAT included
    QCheckBox* Check1;       // Quantità automatica "1"
    QLabel* Label9;          // the column headings above the list
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QListView* List1;        // the lines
    QLabel* Label13;         // "Totale:"
    AmountField* text50;
    QLabel* Label14;         // "Importo ricevuto"
    AmountField* text3;
    QLabel* Label15;         // "Resto"
    AmountField* text4;
    QLabel* Label16;         // "Pagamento"
    QComboBox* Combo2;
    QLabel* Label17;         // "Riga di note"
    QLineEdit* Riganote;
    QLabel* Label18;         // "N. copie stampa:"
    QComboBox* Combo3;
    QPushButton* command1;   // "&Stampa e registra"
    QPushButton* Command2;   // "Solo &registrazione"
    QPushButton* Command5;   // "A&nteprima"
    QPushButton* Command3;   // "&Cancella riga"
    QPushButton* Command4;   // "A&zzera tutto"

protected:
    struct Configuration {
        const char* name;
        QString title;
        documents::TillLayout layout;
    };
    TillWindow(const Configuration& c, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    // The number field: proposed (the till) or a document called up (the
    // revision).
    void proposeNumber();
    bool numberLeft();
    bool loadLeft();
    bool dateLeft();
    // The article, quantity, price and amount received fields.
    void codeEntered();
    bool codeLeft();
    bool quantityLeft();
    bool priceLeft();
    bool receivedLeft();
    // Adds the line of the current article; false when refused (told).
    bool addLine();
    // After a line: the entry fields emptied, the focus in the code field.
    void lineDone();
    void showLines();
    void showTotal();
    int selectedLine() const;
    void deleteLine();
    void lineDoubleClicked();
    void clearAll();
    void clearDocument();
    void registerDocument(bool print);
    void printCopies();
    void preview();
    void moveFocus(QWidget* w);

    const bool revision_;
    documents::TillDocument doc_;
    QStringListModel* lines_ = nullptr;
    FieldChecks checks_;
    SalesOfferRecord offer_;
    ArticleRecord article_;   // the article last found for the code field
    QString resolved_;        // its code, while the code field holds it
    QString documentKey_;
    // The revision: the document called up since the last registration.
    bool loaded_ = false;
    QString loadedKey_;
    DocumentRecord loadedRecord_;
};
