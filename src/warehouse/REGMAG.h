#pragma once
// REGMAG: registers new warehouse articles ("Registrazione articolo di magazzino").

#include "shared/Window.h"
#include "warehouse/ArticleWindows.h"

class FieldChecks;
class QPushButton;

class REGMAG : public windows::Form {
    Q_OBJECT
public:
    explicit REGMAG(QWidget* parent = nullptr);

    warehouse::ArticlePage page;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    // Leaving the code: "*", "**" and a code already registered are refused.
    bool CheckNewArticleCode();
    // "&Registra".
    void RegisterArticle();

private:
    FieldChecks* checks_;
};
