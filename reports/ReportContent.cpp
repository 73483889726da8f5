/*
 * Turns a report's content into the plain text its header describes: the frame's title and fact
 * columns first, then each page, band and block, then the footer. The helper overloads each render
 * one piece (a line, a chart, a court), and plainText calls them in the order the renderer paints
 * a block: lines, chart, court, then the lines after. Changing that order changes the text the
 * tests compare.
 */
#include "reports/ReportContent.h"

namespace report {

// Only cells already in the line are changed; cells added after the call keep their own fill and
// weight, so call it last in a chain.
Line &Line::styled(Fill fill, bool bold)
{
    for (Cell &cell : cells) {
        cell.fill = fill;
        cell.bold = bold;
    }
    return *this;
}

// The sum of the cell widths in mm, 0 for a line with no cells; the renderer takes a block's
// widest line as the block's width.
double Line::width() const
{
    double sum = 0;
    for (const Cell &cell : cells)
        sum += cell.width;
    return sum;
}

namespace {

// The cells "7" and "Smith" give "7 | Smith"; only the last cell's fill decides whether the mark
// is added.
QString textOf(const Line &line)
{
    QStringList cells;
    for (const Cell &cell : line.cells)
        cells << cell.text;
    QString text = cells.join(QStringLiteral(" | "));
    // Lines of players who took part carry a mark, as the colour shows them.
    if (!line.cells.empty() && line.cells.back().fill == Fill::TookPart)
        text += QStringLiteral("  *");
    return text;
}

// Six significant digits, so 12.5 prints as "12.5" and 1234567 as "1.23457e+06".
QString Number(double value) { return QString::number(value, 'g', 6); }

// A chart as its title, then a line per series: its name and its values.
QStringList textOf(const Chart &chart)
{
    QStringList out{QStringLiteral("[chart] %1").arg(chart.title.trimmed())};
    for (const ChartSeries &series : chart.series) {
        QStringList values;
        // Pie slices print as label=value and line points as x=value, so a point at minute 10 with
        // 24 points prints "10=24".
        for (const ChartValue &v : series.values)
            values << (chart.kind == Chart::Kind::Pie ? v.label + u'=' + Number(v.y)
                                                      : Number(v.x) + u'=' + Number(v.y));
        out << QStringLiteral("  %1: %2").arg(series.name, values.join(u' '));
    }
    return out;
}

QString textOf(const Court &court)
{
    QStringList zones;
    // Zones are numbered from 1, so the text at index 0 prints as "1: ...".
    for (size_t z = 0; z < court.zones.size(); ++z)
        zones << QStringLiteral("%1: %2").arg(z + 1).arg(court.zones[z]);
    return QStringLiteral("[court] ") + zones.join(QStringLiteral(" | "));
}

} // namespace

QString plainText(const Content &content)
{
    const Frame &frame = content.frame;
    QStringList out{QStringLiteral("# %1").arg(frame.title)};
    for (const auto &column : frame.facts) {
        QStringList pairs;
        for (const auto &[caption, value] : column)
            pairs << caption + u' ' + value;
        out << pairs.join(QStringLiteral(" | "));
    }
    out << frame.leagueLine;
    for (size_t p = 0; p < content.pages.size(); ++p) {
        out << QStringLiteral("## page %1").arg(p + 1);
        for (const Band &band : content.pages[p].bands) {
            out << QStringLiteral("### %1").arg(band.name);
            for (size_t b = 0; b < band.blocks.size(); ++b) {
                // A block heading is written only when the band holds more than one block; a
                // single block's lines follow the band's name directly.
                if (band.blocks.size() > 1)
                    out << QStringLiteral("#### block %1").arg(b + 1);
                const Block &block = band.blocks[b];
                for (const Line &line : block.lines)
                    out << textOf(line);
                if (block.chart)
                    out << textOf(*block.chart);
                if (block.court)
                    out << textOf(*block.court);
                for (const Line &line : block.after)
                    out << textOf(line);
            }
        }
    }
    out << QStringLiteral("## footer");
    out << frame.footer;
    // The text always ends with a newline, even after an empty footer.
    return out.join(u'\n') + u'\n';
}

} // namespace report
