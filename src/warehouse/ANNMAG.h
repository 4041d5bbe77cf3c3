#pragma once
// ANNMAG: deletes an article no quantity refers to any more ("Annullamento articolo di magazzino").

#include "shared/Window.h"

class ArticleCodeField;
class FieldChecks;
class QLabel;
class QPushButton;

class ANNMAG : public windows::Dialog {
    Q_OBJECT
public:
    explicit ANNMAG(QWidget* parent = nullptr);
    ~ANNMAG() override;

    QLabel* Label1;
    ArticleCodeField* text1;  // "Codice articolo"
    QLabel* Label2;    // the description of the article found
    QPushButton* command1;  // "&Elimina"
    QPushButton* Command2;  // "&Annulla"

    // Leaving text1: the article's description; false when there is none.
    bool ShowArticleToDelete();
    // "&Elimina".
    void DeleteArticle();

private:
    FieldChecks* checks_;
};
