/*
 * Checks how choosePresenter picks a presenter. NIMDESK_HEADLESS forces the headless presenter,
 * which is not on a display. A display that cannot be opened also falls back to the headless
 * presenter at 1280 x 768. A display that opens gives a non-headless presenter. ScopedVariable
 * changes an environment variable for one block and restores it afterwards.
 */
#include "platform/present/gtk/PresenterChoice.h"
#include "platform/present/headless/HeadlessPresenter.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using platform::present::gtk::choosePresenter;

namespace {

// Sets an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        // The old value is kept so the destructor can restore it; when there was none, m_old stays
        // empty and the destructor unsets the variable instead.
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

bool isHeadless(const platform::ui::Presenter& presenter)
{
    // The presenter kind is known only through its dynamic type.
    return dynamic_cast<const platform::present::headless::HeadlessPresenter*>(&presenter) != nullptr;
}

} // namespace

TEST(PresenterChoice, VirtualScreenWhenAskedOrWhenNoDisplayOpens)
{
    {
        // Scoped to this block, so NIMDESK_HEADLESS is gone again before the display case runs.
        const ScopedVariable headless("NIMDESK_HEADLESS", "1");
        const auto choice = choosePresenter();
        ASSERT_NE(choice.presenter, nullptr);
        EXPECT_FALSE(choice.onDisplay);
        EXPECT_TRUE(isHeadless(*choice.presenter));
    }
    // A display that cannot be opened: only checkable before the toolkit opened one in this process.
    if (gdk_display_get_default() == nullptr) {
        // DISPLAY is pointed at a display the test expects cannot be opened.
        const ScopedVariable display("DISPLAY", ":4321");
        const auto choice = choosePresenter();
        EXPECT_FALSE(choice.onDisplay);
        EXPECT_TRUE(isHeadless(*choice.presenter));
        // On fallback, the headless presenter reports a 1280 x 768 screen.
        EXPECT_EQ(choice.presenter->screenSize(), (platform::ui::Size { 1280, 768 }));
    }
}

TEST(PresenterChoice, RealDisplayWhenOneOpens)
{
    // An unset or empty DISPLAY means there is nothing to open, so the test skips.
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const auto choice = choosePresenter();
    // Even with DISPLAY set, the display may fail to open; that is a skip, not a failure.
    if (!choice.onDisplay)
        GTEST_SKIP() << "the display cannot be opened";
    EXPECT_FALSE(isHeadless(*choice.presenter));
    EXPECT_GT(choice.presenter->screenSize().width, 0);
}
