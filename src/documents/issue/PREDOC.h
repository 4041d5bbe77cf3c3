#pragma once
// PREDOC: "Emissione documento da precedente documento", issues the document
// that follows a stored one in its chain (DDT or accompanying invoice from an
// offer or an order confirmation, deferred invoice from a DDT, goods-received
// note from a supplier order), filling the next slot of the chain record,
// and prints it in its copies.

#include "documents/issue/FollowUp.h"

#include "shared/Window.h"

#include <map>

class DateField;
class FieldChecks;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PREDOC : public windows::Form {
    Q_OBJECT
public:
    explicit PREDOC(QWidget* parent = nullptr);

    // "&Registra": checks, posts the follow-up and fills its slot.
    void IssueFollowUpDocument();
    // "&Stampa": prints the document registered last in its copies.
    void PrintFollowUpDocument();
    // Loads the source by the internal key in SelectedDocumentKey.
    void Vis_da_docsosp();

    QGroupBox* Frame1;  // the source
    std::map<int, QRadioButton*> Option1;  // source options 1, 2, 5, 6
    QGroupBox* Frame2;  // the target
    std::map<int, QRadioButton*> Option2;  // target options 4 to 7
    QLabel* Label1;     // "Numero"
    QLineEdit* text1;   // the source's number
    QLabel* Label5;     // "Data"
    QLabel* Label4;     // the source's date
    QLabel* Label6;     // "Cliente" or "Fornitore"
    QLabel* Label7;     // the party's name
    QLabel* Label2;     // "Numero"
    QLineEdit* text2;   // the new document's number
    QLabel* Label3;     // "Data"
    DateField* text3;   // the new document's date
    QGroupBox* Frame3;  // transport
    QRadioButton* Option12;  // "Mittente"
    QRadioButton* Option13;  // "Vettore"
    QRadioButton* Option14;  // "Destinat."
    QRadioButton* Option15;  // "Porto franco"
    QRadioButton* Option16;  // "Porto ass."
    QLabel* Label11;
    QLineEdit* text11;  // carrier name
    QLabel* Label12;
    QLineEdit* text12;  // carrier address
    QLabel* Label13;
    QLineEdit* aspetto;
    QLabel* Label14;
    QLineEdit* text13;  // packages
    QLabel* Label15;
    QLineEdit* text14;  // net weight
    QLabel* Label16;
    QLineEdit* text15;  // gross weight
    QLabel* Label10;
    QLineEdit* text10;  // reason of transport
    QLabel* Label17;
    QLineEdit* text16;  // transport date
    QLabel* Label18;
    QLineEdit* text17;  // transport time
    QLabel* Label19;
    QLineEdit* Riganote;
    QLabel* Label9;     // "N. copie"
    QComboBox* Combo1;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Stampa"
    QPushButton* Command3;  // "&Annulla"

    // Window state.
    int SourceSlot = 0;
    QString SourceDocumentKey;
    // The source document whose data the window shows: its slot and number
    // (0: none loaded since the number was last entered or the type chosen).
    int shownSourceSlot_ = 0;
    qint64 shownSourceNumber_ = 0;
    // The source number shown was refused when last looked up (its leave
    // runs before any press of "&Registra" reached from it), and not
    // changed since: "&Registra" adds nothing to that refusal.
    bool sourceRefused_ = false;
    QString TargetSeries;
    int NumberTakenFlag = 0;
    QString InvoiceRegistrationNumber;

private:
    void sourceClicked(int option);
    void targetClicked(int option);
    void transportByClicked();
    void sourceNumberEntered();
    void loadSource();
    bool showSource(const documents::LoadedSource& loaded, bool byKey);
    void proposeNumber();
    void checkNumber();
    const documents::FollowUpSource* source() const;
    const documents::FollowUpTarget* target() const;
    documents::TransportData transportShown() const;
    void showTransport(const documents::TransportData& t, const QString& noteLine);
    void setPrintReady(bool ready);
    void refuse(const QString& message, QWidget* focus);
    // The transport date: empty, or a date of the year.
    bool transportDateLeft();

    QString printCode_;
    FieldChecks* checks_;
};
