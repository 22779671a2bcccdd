/*
 * Writes each status and percentage as a line on standard error, with GBK text converted to UTF-8;
 * showing a window does nothing.
 */
#include "updater/app/ConsoleView.h"

#include "base/Encoding.h"

#include <cstdio>

namespace updater {

void ConsoleView::showWindow()
{
}

void ConsoleView::setStatus(const base::Text& text)
{
    std::fprintf(stderr, "update: %s\n", base::gbkToUtf8Lossy(text).c_str());
}

void ConsoleView::setProgress(unsigned percent)
{
    std::fprintf(stderr, "update: %u%%\n", percent);
}

} // namespace updater
