#pragma once
// RIEPDOC: the internal documents of a period, by document with their
// total, count and average, and by article with the quantities and values.

#include "shared/Window.h"

class DateField;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace lists {
class ListView;
}

class RIEPDOC : public windows::Form {
    Q_OBJECT
public:
    explicit RIEPDOC(QWidget* parent = nullptr);

    // "OK": both pages filled from the documents of the period.
    void SummarizeInternalDocuments();
    // A double click on a document line: that document in the document view.
    void ShowDocument(int row);

    QTabWidget* TabPro1;
    QLabel* Label1;  // "Dalla data:"
    DateField* text1;
    QLabel* Label2;  // "Alla data:"
    DateField* text2;
    QRadioButton* Option1;  // "Tutti"
    QRadioButton* Option2;  // "Solo con pagamento:"
    QComboBox* combo2;
    // Page "Documenti".
    QLabel* Label3;  // the heading of the lines
    lists::ListView* List1;
    QLabel* Label4;  // "Importo totale:"
    QLabel* Label10;
    QLabel* Label5;  // "N. documenti:"
    QLabel* Label11;
    QLabel* Label6;  // "Importo medio:"
    QLabel* Label12;
    // Page "Magazzino".
    QLabel* Label7;  // the heading of the lines
    lists::ListView* List2;
    QLabel* Label8;  // "Totale quantità:"
    QLabel* Label13;
    QLabel* Label9;  // "Totale valore:"
    QLabel* Label14;
    QPushButton* command3;  // "&Stampa", never enabled
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
