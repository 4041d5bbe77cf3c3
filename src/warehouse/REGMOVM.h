#pragma once
// REGMOVM: registers stock movements one at a time, outside any document:
// loads, unloads, generic unloads and returns, each against a customer or a
// supplier, each posted to its article's progressive quantities.

#include "warehouse/MovementEntry.h"

#include "shared/EntryFields.h"
#include "shared/Window.h"

#include <array>
#include <optional>

class ArticleCodeField;
class NameCompletionField;
class QLabel;
class QPushButton;
class QRadioButton;

class REGMOVM : public windows::Form {
    Q_OBJECT
public:
    explicit REGMOVM(QWidget* parent = nullptr);

    // "&Registra": checks the entry again and posts the movement.
    void RegisterStockMovement();

    QRadioButton* Option1;  // " Carico"
    QRadioButton* Option2;  // " Scarico"
    QRadioButton* Option5;  // " Scarico generico"
    QRadioButton* Option3;  // " Reso cliente"
    QRadioButton* Option4;  // " Reso fornitore"
    QLabel* Label1;
    QLineEdit* text1;       // the party's name
    QLabel* Label2;
    DateField* text2;       // "Data reg."
    QLabel* Label3;
    QLineEdit* text3;       // "N. doc."
    QRadioButton* Option6;  // " Articolo"
    QRadioButton* Option7;  // " Barre"
    QRadioButton* Option8;  // " Fornitore"
    QLabel* Label4;
    ArticleCodeField* text4;
    QLabel* Label7;
    QLabel* Label6;         // the article's description
    QLabel* Label5;
    AmountField* text5;     // "Quantità"
    QLabel* Label8;
    QLineEdit* text6;       // "Prezzo"
    QLabel* Label9;
    QLineEdit* Sconto1;
    QLineEdit* sconto2;
    QLineEdit* sconto3;
    QLabel* Label10;
    AmountField* text7;     // "Valore", computed
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"
    QPushButton* Command3;  // "&Nuovo articolo"

private:
    const warehouse::MovementTypeInfo& type() const;
    int articleKey() const;
    void typeChosen();
    bool checkParty(bool presetPercentages);
    bool checkDate();
    bool checkArticle();
    bool readPrice(double& out) const;
    void showPrice(double price);
    void computeValue();
    QString priceMask() const;
    void refuse(QWidget* field);

    std::array<QRadioButton*, 5> types_{};
    NameCompletionField* partyField_ = nullptr;
    FieldChecks checks_;
    // The party and the article the window checked, kept here for the
    // registration, which reads both again.
    std::optional<warehouse::MovementParty> party_;
    std::optional<ArticleRecord> article_;
};
