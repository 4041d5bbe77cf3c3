#pragma once
// The card of one customer or supplier: registry, deadlines, documents and
// notes, read-only.  VISCLI and visforn are this window configured.

#include "parties/PartyCard.h"
#include "shared/Window.h"

#include <QList>

class NameCompletionField;
class QLabel;
class QLineEdit;
namespace lists {
class ListView;
}
class QRadioButton;
class QTabWidget;
class QTextEdit;

class PartyCardWindow : public windows::Form {
    Q_OBJECT
public:
    PartyCardWindow(const char* name, const QString& title, const parties::CardConfig& cfg, QWidget* parent);
    ~PartyCardWindow() override;

    // Loads the party named in the name field; false (a beep) when it is not one of the card's kind.
    bool LoadParty();
    // Lists the deadlines of the view chosen, re-reading the party from the name field.
    void ShowDeadlines(parties::DeadlineView view);
    // The document of the chosen line of the documents list in the shared
    // document view; nothing on a dashes line or with no line chosen.
    void ShowPickedDocument();

    QLabel* Label1;          // "Cliente:" / "Fornitore:"
    QLineEdit* text1;        // the party's name
    QTabWidget* TabPro1;
    QRadioButton* Option1;   // "Tutte"
    QRadioButton* Option2;   // "Non pagate"
    QRadioButton* Option3;   // "Pagate"
    lists::ListView* List2;      // deadlines
    QLabel* totalCaption;    // "Totale:"
    QLabel* totalValue;
    lists::ListView* List1;      // documents
    QTextEdit* RichTextBox1; // notes

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRegistry(const AccountRecord& r);
    void showDocuments(const QString& partyCode);
    const parties::CardConfig& cfg_;
    NameCompletionField* completion_;
    QList<QLabel*> values_;  // in the order of the registry captions
};
