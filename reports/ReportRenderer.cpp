/*
 * Paints report Content in millimetres scaled by dots per mm: to a PDF through QPdfWriter, or one
 * page to an image or a JPEG. Heights come from fixed line sizes. A block is its lines plus its
 * picture, a band is as tall as its tallest block, page 0 also carries the header and the last
 * page the footer. PagePainter holds the painter, the scale and the colour flag; Renderer::paint
 * walks the bands top to bottom and the blocks left to right through it. paintReports chains
 * several contents onto one paged device, and pdfOf wraps that in an A4 landscape PDF.
 */
#include "reports/ReportRenderer.h"

#include "reports/HalfCourt.h"
#include "reports/ReportCharts.h"
#include "reports/ReportFrame.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace report {

namespace {

constexpr double LineMm = 3.1;       // a line of the tables
constexpr double LargeLineMm = 5.2;  // a line of a large block
constexpr double TitleMm = 6;
constexpr double BandGapMm = 1.2;
constexpr double BlockGapMm = 3;
constexpr double PaddingMm = 0.6;
constexpr double PictureWidthMm = 45, PictureHeightMm = 16;
constexpr double TextPoints = 6, LargePoints = 9, TitlePoints = 12;
// Yellow behind headings and players who took part, in colour mode.
const QColor Highlight(255, 255, 128);

QFont reportFont(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double lineHeight(const Block &block) { return block.large ? LargeLineMm : LineMm; }

// The chart or court picture under a block's lines, in mm.
double pictureHeight(const Block &block)
{
    // When a block holds both pictures, the chart's height counts, so the lines after it start
    // below the chart.
    return block.chart ? block.chart->height : block.court ? block.court->height : 0;
}

double blockHeight(const Block &block)
{
    // 10 table lines over a 34 mm court give 10 × 3.1 + 34 = 65 mm.
    return double(block.lines.size() + block.after.size()) * lineHeight(block) + pictureHeight(block);
}

double blockWidth(const Block &block)
{
    // The block is at least as wide as its picture and is widened by any longer line above or
    // below it.
    double width = block.chart ? block.chart->width : block.court ? block.court->width : 0;
    for (const auto *lines : {&block.lines, &block.after})
        for (const Line &line : *lines)
            width = std::max(width, line.width());
    return width;
}

double bandHeight(const Band &band)
{
    double height = 0;
    for (const Block &block : band.blocks)
        height = std::max(height, blockHeight(block));
    return height;
}

// Title, three fact lines and the large league line: 6 + 3 × 3.1 + 5.2 = 20.5 mm, the same steps
// header() takes.
double headerHeight() { return TitleMm + 3 * LineMm + LargeLineMm; }
double footerHeight(const Frame &frame) { return double(frame.footer.size()) * LineMm; }

class PagePainter
{
public:
    PagePainter(QPainter &painter, double dotsPerMm, bool colour)
        : p_(painter), dpmm_(dotsPerMm), colour_(colour)
    {
    }

    QRectF rect(double x, double y, double w, double h) const { return {x * dpmm_, y * dpmm_, w * dpmm_, h * dpmm_}; }

    // Text in a box; a text wider than its box is printed smaller rather
    // than cut, so a long surname stays whole. `onWhite` clears the lines
    // of a drawing beneath the text first.
    void text(const QRectF &box, const QString &text, double points, bool bold, Qt::Alignment align,
              bool onWhite = false)
    {
        if (text.isEmpty())
            return;
        QFont font = reportFont(points, bold);
        const double room = box.width() - 2 * PaddingMm * dpmm_;
        const double wide = QFontMetricsF(font, p_.device()).horizontalAdvance(text);
        // The size shrinks by the ratio of room to text width, but to no less than 40% of the
        // size. A 6 pt text 30 mm wide in 20 mm of room becomes 4 pt.
        if (wide > room && room > 0)
            font.setPointSizeF(std::max(points * room / wide, points * 0.4));
        p_.setFont(font);
        p_.setPen(Qt::black);
        const QRectF inside = box.adjusted(PaddingMm * dpmm_, 0, -PaddingMm * dpmm_, 0);
        const int flags = int(align | Qt::AlignVCenter);
        // The white patch is the text's own bounding box widened by 0.3 mm on each side, so the
        // court's lines stop short of the figures.
        if (onWhite)
            p_.fillRect(p_.boundingRect(inside, flags, text).adjusted(-0.3 * dpmm_, 0, 0.3 * dpmm_, 0), Qt::white);
        p_.drawText(inside, flags, text);
    }

    void cell(const Cell &cell, const QRectF &box, double points)
    {
        // The fill is painted only in colour mode, before the frame, so the border stays on top of
        // the yellow.
        const bool filled = colour_ && cell.fill != Fill::None;
        if (filled)
            p_.fillRect(box, Highlight);
        if (cell.framed) {
            p_.setPen(QPen(Qt::black, 0.1 * dpmm_));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(box);
        }
        text(box, cell.text, points, cell.bold, cell.align);
    }

    void block(const Block &block, double x, double y)
    {
        // lines returns the bottom of the last line, so the picture starts right under it.
        y = lines(block, block.lines, x, y);
        if (block.chart)
            paintChart(p_, *block.chart, rect(x, y, block.chart->width, block.chart->height), colour_);
        if (block.court)
            court(*block.court, x, y);
        // The lines after start at the block's picture height, which counts the chart first when
        // both pictures are set.
        lines(block, block.after, x, y + pictureHeight(block));
    }

    // Lines from the top `y`; answers the bottom.
    double lines(const Block &block, const std::vector<Line> &lines, double x, double y)
    {
        const double height = lineHeight(block);
        const double points = block.large ? LargePoints : TextPoints;
        for (const Line &line : lines) {
            double left = x;
            for (const Cell &c : line.cells) {
                cell(c, rect(left, y, c.width, height), points);
                left += c.width;
            }
            y += height;
        }
        return y;
    }

    // The half court with each zone's text at its place.
    void court(const Court &court, double x, double y)
    {
        const QRectF box = rect(x, y, court.width, court.height);
        // zoneCentre gives a place as fractions of the box, scaled here to the box's position and
        // size.
        halfcourt::paint(p_, box, 0.15 * dpmm_);
        for (int zone = 1; zone <= 6; ++zone) {
            const QPointF centre = halfcourt::zoneCentre(zone);
            const QPointF at(box.left() + centre.x() * box.width(), box.top() + centre.y() * box.height());
            // Each zone's text box is the court's width divided by 3.2 wide and two table lines
            // high, centred on the zone.
            const double w = court.width / 3.2 * dpmm_, h = 2 * LineMm * dpmm_;
            // The zone's figures are read before the court's lines.
            text(QRectF(at.x() - w / 2, at.y() - h / 2, w, h), court.zones[size_t(zone - 1)], TextPoints, true,
                 Qt::AlignHCenter, true);
        }
    }

    void header(const Frame &frame)
    {
        double y = MarginTopMm;
        // The title leaves PictureWidthMm free at the right for the league picture.
        text(rect(MarginSideMm, y, PrintableWidthMm - PictureWidthMm, TitleMm), frame.title, TitlePoints, true,
             Qt::AlignLeft);
        y += TitleMm;
        // The width is split in three to match the three fact columns matchFrame builds.
        const double columnWidth = (PrintableWidthMm - PictureWidthMm) / 3;
        for (size_t column = 0; column < frame.facts.size(); ++column) {
            const double x = MarginSideMm + double(column) * columnWidth;
            double line = y;
            for (const auto &[caption, value] : frame.facts[column]) {
                const double captionWidth = 18;
                text(rect(x, line, captionWidth, LineMm), caption, TextPoints, true, Qt::AlignLeft);
                text(rect(x + captionWidth, line, columnWidth - captionWidth, LineMm), value, TextPoints, false,
                     Qt::AlignLeft);
                line += LineMm;
            }
        }
        // Three fact lines are skipped whatever the columns hold, which matches headerHeight.
        y += 3 * LineMm;
        text(rect(MarginSideMm, y, PrintableWidthMm - PictureWidthMm, LargeLineMm), frame.leagueLine, LargePoints,
             true, Qt::AlignLeft);
        if (!frame.leaguePicture.isEmpty()) {
            // A file that cannot be read gives a null image and is skipped, leaving the area
            // blank.
            const QImage picture(frame.leaguePicture);
            if (!picture.isNull()) {
                const QRectF area = rect(MarginSideMm + PrintableWidthMm - PictureWidthMm, MarginTopMm,
                                         PictureWidthMm, PictureHeightMm);
                // The picture is scaled to fit 45 × 16 mm with its aspect kept, then set against
                // the area's right edge and top.
                const QSizeF size = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
                p_.drawImage(QRectF(area.right() - size.width(), area.top(), size.width(), size.height()), picture);
            }
        }
    }

    void footer(const Frame &frame)
    {
        // The footer's last line ends MarginTopMm above the page's bottom edge.
        double y = PageHeightMm - MarginTopMm - footerHeight(frame);
        for (const QString &line : frame.footer) {
            text(rect(MarginSideMm, y, PrintableWidthMm, LineMm), line, TextPoints, false, Qt::AlignHCenter);
            y += LineMm;
        }
    }

private:
    QPainter &p_;
    double dpmm_;
    bool colour_;
};

} // namespace

double bandWidthMm(const Band &band)
{
    double width = 0;
    for (const Block &block : band.blocks)
        width += blockWidth(block);
    // There are gaps only between blocks: n blocks have n - 1 gaps, and the max with 1 keeps an
    // empty band at 0 instead of wrapping the unsigned count.
    return width + BlockGapMm * double(std::max<size_t>(band.blocks.size(), 1) - 1);
}

double Renderer::usedHeightMm(int page) const
{
    // Follows the same steps as paint, so the height used here is where paint leaves y, plus the
    // footer on the last page.
    double height = page == 0 ? headerHeight() + BandGapMm : 0;
    for (const Band &band : content_.pages[size_t(page)].bands)
        height += bandHeight(band) + BandGapMm;
    if (page == pageCount() - 1)
        height += footerHeight(content_.frame);
    return height;
}

void Renderer::paint(QPainter &painter, int page, double dotsPerMm) const
{
    PagePainter pages(painter, dotsPerMm, content_.frame.colour);
    double y = MarginTopMm;
    if (page == 0) {
        pages.header(content_.frame);
        y += headerHeight() + BandGapMm;
    }
    for (const Band &band : content_.pages[size_t(page)].bands) {
        double x = MarginSideMm;
        for (const Block &block : band.blocks) {
            pages.block(block, x, y);
            x += blockWidth(block) + BlockGapMm;
        }
        y += bandHeight(band) + BandGapMm;
    }
    if (page == pageCount() - 1)
        pages.footer(content_.frame);
}

QByteArray Renderer::pdf() const { return pdfOf({&content_}); }

void paintReports(QPainter &painter, QPagedPaintDevice &device, double dotsPerMm,
                  const std::vector<const Content *> &reports)
{
    bool first = true;
    for (const Content *content : reports) {
        const Renderer renderer(*content);
        for (int page = 0; page < renderer.pageCount(); ++page) {
            // A new page comes before every page except the very first, so the reports follow one
            // another with no blank sheets.
            if (!first)
                device.newPage();
            first = false;
            renderer.paint(painter, page, dotsPerMm);
        }
    }
}

QByteArray pdfOf(const std::vector<const Content *> &reports)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this scope, so it is destroyed before the buffer's bytes are
        // read.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        writer.setResolution(600);
        if (!reports.empty())
            writer.setTitle(reports.front()->frame.title);
        writer.setCreator(QStringLiteral("Quintara"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("cannot start the PDF of the report"));
        // At 600 dpi there are about 23.6 dots per mm.
        paintReports(painter, writer, writer.resolution() / 25.4, reports);
        painter.end();
    }
    return buffer.data();
}

// Collects pointers to the vector's elements, which stay valid for the call.
QByteArray pdfOf(const std::vector<Content> &reports)
{
    std::vector<const Content *> all;
    for (const Content &content : reports)
        all.push_back(&content);
    return pdfOf(all);
}

QImage Renderer::image(int page, int dotsPerInch) const
{
    const double dotsPerMm = dotsPerInch / 25.4;
    // The page's size in mm is rounded to the nearest whole pixel at the requested resolution.
    QImage sheet(int(PageWidthMm * dotsPerMm + 0.5), int(PageHeightMm * dotsPerMm + 0.5), QImage::Format_RGB32);
    // Dots per metre are dots per mm × 1000, so the image carries its resolution when saved.
    sheet.setDotsPerMeterX(int(dotsPerMm * 1000 + 0.5));
    sheet.setDotsPerMeterY(int(dotsPerMm * 1000 + 0.5));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, page, dotsPerMm);
    return sheet;
}

QByteArray Renderer::jpeg(int dotsPerInch) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Only page 0 is encoded, at quality 90; a failed encode throws ReportError instead of
    // returning empty bytes.
    if (!image(0, dotsPerInch).save(&buffer, "JPG", 90))
        throw ReportError(QStringLiteral("cannot encode the picture as JPEG"));
    return buffer.data();
}

} // namespace report
