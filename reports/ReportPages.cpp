/*
 * Layout helpers shared by the reports: the large teams band with an optional right-hand caption,
 * a long table split into pages with each row's lines kept together, and the printed form of a
 * shirt number.
 */
#include "reports/ReportPages.h"

#include "reports/ReportFrame.h"

namespace report {

Band teamsBand(const MatchFacts &facts, const QString &caption)
{
    Block teams;
    teams.large = true;
    teams.lines.push_back(Line().caption(QStringLiteral("Home team - Away team"), 200));
    teams.lines.push_back(Line().caption(facts.teams[1] + QStringLiteral(" - ") + facts.teams[2], 200, true));
    // A caption, when given, becomes a second block with a right-aligned line, placed after the
    // teams block.
    Band band{QStringLiteral("teams"), {teams}};
    if (!caption.isEmpty()) {
        Block right;
        right.lines.push_back(Line().caption(caption, 60, true, Qt::AlignRight));
        band.blocks.push_back(right);
    }
    return band;
}

std::vector<Page> tablePages(std::vector<Band> firstBands, const std::vector<Line> &heading,
                             const std::vector<std::vector<Line>> &rows, int firstLines, int laterLines)
{
    std::vector<Page> pages;
    Page page{std::move(firstBands)};
    Block table{heading};
    int room = firstLines;
    // close ends the current page: it wraps the table in a band, stores the page, and starts the
    // next page with the heading again and room set to laterLines.
    const auto close = [&] {
        page.bands.push_back({QStringLiteral("table"), {std::move(table)}});
        pages.push_back(std::move(page));
        page = {};
        table = Block{heading};
        room = laterLines;
    };
    for (const std::vector<Line> &row : rows) {
        // The page breaks before a row that does not fit, but never while the table holds only its
        // heading, so a row taller than the room still lands on one page. With room 2 and a 3-line
        // row, a new page starts only if rows are already there.
        if (int(row.size()) > room && table.lines.size() > heading.size())
            close();
        table.lines.insert(table.lines.end(), row.begin(), row.end());
        room -= int(row.size());
    }
    // The last page is always closed, so a table with no rows still gives one page with its
    // heading.
    close();
    return pages;
}

QString shirtText(int shirt) { return shirt == 100 ? QStringLiteral("00") : QString::number(shirt); }

} // namespace report
