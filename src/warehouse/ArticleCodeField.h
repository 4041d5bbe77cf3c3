#pragma once
// The article-code field of every window that asks for an article: F5 opens
// the lookup by description (ricercam), F6 the lookup by code (ricercam2)
// and, where the window offers it, F7 the advanced lookup (ricercam7, a beep
// while the program has none).  The field's text goes to the lookup, the
// field is emptied, the code chosen (or nothing, after Esc) comes back into
// it and the field's leave handling runs as if the operator had left it.
// Entering the field shows its hint on the status line, leaving it clears
// the hint.
//
// A window makes it with its builder and says what leaving it does:
//     text4 = add<ArticleCodeField>("text4", {…});
//     text4->setAdvancedLookup(true);                       // F7, and the hint "F5 F6 F7 ricerca facilitata"
//     text4->setLeaveCheck([this] { return ShowArticle(); }, &checks_);
// The check answers false to put the focus back into the field; given the
// window's FieldChecks it runs again when the window saves, and not when the
// focus goes to a button the checks exempt.

#include <QLineEdit>
#include <functional>
#include <optional>

class FieldChecks;

class ArticleCodeField : public QLineEdit {
    Q_OBJECT
public:
    explicit ArticleCodeField(QWidget* parent = nullptr);

    // The hints the Parts give an article field.
    enum class Hint { F5, F5F6F7 };

    // F7 opens the advanced lookup; the hint becomes "F5 F6 F7 ricerca
    // facilitata" unless setHint says otherwise afterwards.
    void setAdvancedLookup(bool on);
    bool advancedLookup() const { return advanced_; }
    void setHint(Hint hint) { hint_ = hint; }
    QString hintText() const;

    // What leaving the field does (and what follows a lookup).  With
    // `checks` the check is one of the window's; otherwise the field keeps
    // its own.
    void setLeaveCheck(std::function<bool()> check, FieldChecks* checks = nullptr);

    // F5, F6 or F7 as the operator presses them; false when the key opened
    // nothing (F7 without the advanced lookup, or while the program has none).
    bool lookUp(int key);

    // The names of the lookup windows.
    static const QString& byDescription();
    static const QString& byCode();
    static const QString& advanced();

signals:
    // After a lookup has put its answer into the field.
    void lookedUp();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool advanced_ = false;
    Hint hint_ = Hint::F5;
    std::function<bool()> check_;
    // The code a lookup put into the field and its check took, until the
    // field is entered again or its text changes: the program moving the
    // cursor on from it afterwards takes it no second time.
    std::optional<QString> taken_;
};
