#include "console/screen.h"

#include "console/kamenicky.h"

namespace korvan {

Screen::Screen() = default;

void Screen::setWindow(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || y1 < 1 || x2 > kCols || y2 > kRows || x1 > x2 || y1 > y2) return;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    cx_ = 1;
    cy_ = 1;
}

void Screen::gotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > x2_ - x1_ + 1 || y > y2_ - y1_ + 1) return;
    cx_ = x;
    cy_ = y;
}

void Screen::clrScr() {
    for (int r = y1_; r <= y2_; ++r)
        for (int c = x1_; c <= x2_; ++c) {
            at(c, r) = Cell{' ', attr_};
            written_.set(index(c, r));
        }
    cx_ = 1;
    cy_ = 1;
}

void Screen::put(std::uint8_t ch) {
    const int i = index(x1_ + cx_ - 1, y1_ + cy_ - 1);
    cells_[i] = Cell{ch, attr_};
    written_.set(i);
    if (++cx_ > x2_ - x1_ + 1) newLine();
}

void Screen::write(std::string_view bytes) {
    for (char ch : bytes) put(static_cast<std::uint8_t>(ch));
}

void Screen::newLine() {
    cx_ = 1;
    if (cy_ < y2_ - y1_ + 1)
        ++cy_;
    else
        scrollUp();
}

void Screen::scrollUp() {
    for (int r = y1_; r < y2_; ++r)
        for (int c = x1_; c <= x2_; ++c) {
            at(c, r) = at(c, r + 1);
            written_[index(c, r)] = written_[index(c, r + 1)];
        }
    for (int c = x1_; c <= x2_; ++c) {
        at(c, y2_) = Cell{' ', attr_};
        written_.set(index(c, y2_));
    }
}

std::string Screen::rowBytes(int row) const {
    std::string s;
    for (int c = 1; c <= kCols; ++c) s += static_cast<char>(at(c, row).ch);
    return s;
}

std::string Screen::rowText(int row) const {
    std::string bytes = rowBytes(row);
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.pop_back();
    return kam::toUtf8(bytes);
}

}  // namespace korvan
