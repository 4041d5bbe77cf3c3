#pragma once
// Fixtures of the layout tests: documents, layouts, assignments, parties and
// articles stored directly in a test's data directory.
#include "layouts/DocumentPrinting.h"
#include "layouts/Type2Store.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace layoutskit {

template <class R> inline void store(const char* archive, const QString& key, const R& r) {
    Table<R> t(archive);
    ASSERT_EQ(t.open(), 0) << archive;
    ASSERT_EQ(t.put(key, r, vmx::Store), 0) << archive << " " << key.toStdString();
}

// A document of `rows` article rows "A1", "A2" … (quantity 1, price 10) in the
// slot of its type, numbered 00012 and dated 5 March 2024.
inline DocumentRecord documentWithRows(int rows, const QString& party = QString()) {
    DocumentRecord d;
    for (int s = 1; s <= 12; ++s) {
        d.slotNumber[size_t(s)] = QStringLiteral("00012");
        d.slotDate[size_t(s)] = QStringLiteral("20240305");
    }
    d.partyCode = party;
    for (int r = 1; r <= rows; ++r) {
        d.rowCode[size_t(r)] = QStringLiteral("A%1").arg(r);
        d.rowDescription[size_t(r)] = QStringLiteral("Riga %1").arg(r);
        d.rowQuantity[size_t(r)] = 1;
        d.rowPrice[size_t(r)] = 10;
        d.rowAmount[size_t(r)] = 10;
    }
    d.grossTotal = rows * 10;
    return d;
}

inline void assign(const QString& type, const QString& choice) {
    LayoutAssignment a;
    {
        Table<LayoutAssignment> t("ssmod");
        if (t.open() == 0) t.find(QStringLiteral("1"), a);
    }
    *layouts::LayoutChoiceField(a, type) = choice;
    store("ssmod", QStringLiteral("1"), a);
}

inline void storeCompany(const QString& name) {
    CompanyRecord c;
    c.companyName = name;
    if (!vmx::archiveExists(ArchiveName(QStringLiteral("dataz")))) {
        ASSERT_EQ(CreateCatalogueArchive(QStringLiteral("dataz"), ArchiveName(QStringLiteral("dataz"))), 0);
    }
    store("dataz", G.CompanyCode, c);
}

inline void storeParty(const QString& code, const QString& name) {
    AccountRecord p;
    p.accountName = name;
    store("pc", code, p);
}

inline void storeArticle(const QString& code, const QString& unit) {
    ArticleRecord a;
    a.articleCode = code;
    a.unitOfMeasure = unit;
    store("ma", code, a);
}

// A grid layout: header "DOC [006] PAG [010]" and a rule, centre line
// "[045] [048] [057]", footer "TOTALE [094]".
inline Type1Layout gridLayout(int centreRows) {
    Type1Layout l;
    l.columns = 60;
    l.headerRows = 2;
    l.centreRows = qint16(centreRows);
    l.footerRows = 1;
    l.headerLines[1] = QStringLiteral("DOC [006] PAG [010]");
    l.headerLines[2] = QString(60, QLatin1Char('-'));
    l.centreLine = QStringLiteral("[045]         [048]                          [057]");
    l.footerLines[1] = QStringLiteral("TOTALE [094]         ");
    return l;
}

}  // namespace layoutskit
