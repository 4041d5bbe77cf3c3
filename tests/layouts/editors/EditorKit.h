#pragma once
// What the tests of the two positioned-layout editors share: layouts stored
// and read back through the one layout store, the preview page's cell texts,
// the operator's typing and clicking, and the frame each test drives its
// editor in.

#include "layouts/Type2Store.h"
#include "shared/Messages.h"
#include "shared/print/PageModel.h"
#include "shared/print/PrintDocument.h"
#include "tests/support/Adapter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

namespace editorkit {

// An element or a column printing `code` in Courier New of `size` points,
// on the left, black on white.
template <class Slot> Slot CodeSlot(const char* code, const char* size) {
    Slot s;
    s.fontName = QStringLiteral("Courier New");
    s.fontSize = QString::fromLatin1(size);
    s.alignment = QStringLiteral("Sinistra");
    s.backColour = 0xFFFFFF;
    s.contentKind = 1;
    s.fieldCode = QString::fromLatin1(code);
    return s;
}

inline Type2LayoutField Field(const char* code, double left, double top, const char* size = "10", double height = 0.5) {
    Type2LayoutField f = CodeSlot<Type2LayoutField>(code, size);
    f.elementKind = 1;
    f.pagePart = 1;
    f.left = left;
    f.top = top;
    f.width = 4;
    f.height = height;
    f.borders = QStringLiteral("Nessuno");
    return f;
}

inline Type2LayoutRow Column(double width, const char* code) {
    Type2LayoutRow r = CodeSlot<Type2LayoutRow>(code, "10");
    r.columnWidth = width;
    return r;
}

// A layout of `fields` code fields and `columns` columns, stored whole.
inline layouts::Type2Layout Layout(const QString& name, int fields, int columns) {
    layouts::Type2Layout l;
    l.name = name;
    l.header.centralRowCount = 5;
    l.header.centralColumnCount = qint16(columns);
    l.header.centralLeft = 1;
    l.header.centralTop = 12;
    l.header.centralBorders = QStringLiteral("Tutti");
    for (int i = 0; i < fields; ++i) l.elements.push_back(Field("[001]", 1 + (i % 10), 1 + (i / 10) * 0.5));
    for (int c = 0; c < columns; ++c) l.columns.push_back(Column(2, "[045]"));
    return l;
}

inline void Store(const layouts::Type2Layout& l) {
    if (!layouts::WriteType2Layout(l)) qFatal("the layout was not stored");
}

inline layouts::Type2Layout Stored(const QString& name) {
    layouts::Type2Layout l;
    layouts::ReadType2Layout(name, l, true);
    return l;
}

// The texts of the cells on the first page of a drawn document, in order.
inline QStringList CellTexts(const print::PrintDocument* doc) {
    QStringList out;
    if (doc->pageCount() == 0) return out;
    for (const print::PageItem& item : doc->page(0).items)
        if (const auto* c = std::get_if<print::TableCell>(&item)) out << c->text;
    return out;
}

inline void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
}

inline void TypeName(QComboBox* combo, const QString& text) {
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), text);
}

// The frame a test drives an editor window in, with its test data; the
// window's controls are reached by name.
class EditorFrame : protected testsupport::ProgramFrame {
protected:
    explicit EditorFrame(const char* window) : window_(QLatin1String(window)) {}

    template <class T> T* control(const char* name) { return ProgramFrame::control<T>(window_, name); }
    void click(const char* name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    // Chooses the catalogue item of a code in a code list.
    void chooseCode(const char* list, const QString& code) {
        auto* c = control<QComboBox>(list);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).endsWith(code)) c->setCurrentIndex(i);
    }

private:
    QString window_;
};

}  // namespace editorkit
