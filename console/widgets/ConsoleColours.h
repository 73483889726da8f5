#pragma once
// The console's colours: the bonus panels and the team colours painted on its widgets.

#include <QColor>
#include <QWidget>

// Colour values are stored as 0x00BBGGRR.
inline QColor colorFromValue(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
inline int colorValue(const QColor &color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

inline const QColor BonusNormal(201, 250, 126);
inline const QColor BonusReached(255, 164, 164);

inline void paint(QWidget *w, const QColor &background, const QColor &text)
{
    // Setting a style sheet polishes the widget again, even an unchanged one.
    const QString sheet = QStringLiteral("background-color: %1; color: %2").arg(background.name(), text.name());
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}

// Text in the inverted colour stays readable on any team colour.
inline QColor contrastOf(const QColor &c) { return colorFromValue(colorValue(c) ^ 0xFFFFFF); }
