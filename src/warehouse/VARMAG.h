#pragma once
// VARMAG: changes an article's descriptions, codes, prices and picture ("Variazione articolo di magazzino").

#include "shared/Window.h"
#include "warehouse/ArticleWindows.h"

class ArticleCodeField;
class FieldChecks;
class QLabel;
class QPushButton;

class VARMAG : public windows::Form {
    Q_OBJECT
public:
    explicit VARMAG(QWidget* parent = nullptr);
    ~VARMAG() override;

    QLabel* Label11;
    ArticleCodeField* text11;  // "Codice:" the article to change
    warehouse::ArticlePage page;
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    // Leaving text11: the typed article fills the tabs; false when there is
    // none.
    bool LoadArticleForChange();
    // "&Registra".
    void SaveArticleChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emptyAfterSave();
    FieldChecks* checks_;
};
