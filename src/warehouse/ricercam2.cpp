// ricercam2: the articles in code order around the text of an article field.
#include "warehouse/ricercam2.h"

#include "warehouse/ArticleLookup.h"
#include "warehouse/ArticleLookupWindows.h"

ricercam2::ricercam2(QWidget* parent)
    : LookupList("ricercam2", pagesOf(warehouse::ArticleRowsByCode()), warehouse::kArticleLookupTwips, parent) {
    Label1 = warehouse::AddLookupHeading(
        this, warehouse::HeadingText(QStringLiteral("Codice"), QStringLiteral("Descrizione"), 15));
}

TAVRO_REGISTER_WINDOW(ricercam2)
