#pragma once
// Colours by the class library's names. The system colours are those of the
// classic desktop scheme, looked up by their system colour index, so that a form
// designed with them looks as it was designed.

#include <QColor>

namespace ui {

// The system colour of a Windows system colour index (COLOR_WINDOW is 5, ...);
// black for an index the table lacks.
QColor SystemColor(int index);

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_INFOBK = 24;

inline const QColor clWindow = SystemColor(COLOR_WINDOW);
inline const QColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
inline const QColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
inline const QColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
inline const QColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
inline const QColor clBtnFace = SystemColor(COLOR_BTNFACE);
inline const QColor clGrayText = SystemColor(COLOR_GRAYTEXT);
inline const QColor clInfoBk = SystemColor(COLOR_INFOBK);

inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clNavy{0, 0, 128};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clGray{128, 128, 128};
inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clBlue{0, 0, 255};

} // namespace ui
