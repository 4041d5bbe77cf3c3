#pragma once
// ANNMAG: deletes an article no quantity refers to any more ("Annullamento articolo di magazzino").

#include "shared/Window.h"

class QLabel;
class QLineEdit;
class QPushButton;

class ANNMAG : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANNMAG(QWidget* parent = nullptr);
    ~ANNMAG() override;

    QLabel* Label1;
    QLineEdit* text1;  // "Codice articolo"
    QLabel* Label2;    // the description of the article found
    QPushButton* command1;  // "&Elimina"
    QPushButton* Command2;  // "&Annulla"

    // Leaving text1: the article's description.
    void ShowArticleToDelete();
    // "&Elimina".
    void DeleteArticle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
