// The toolkit's theme: the small built-in one from the start, which styles tooltips only, and the
// configured one once page views (and with them the toolkit's own widgets) come.
#include "platform/present/gtk/ToolkitTheme.h"
#include "tests/platform/gtk/GtkFixture.h"

#include <gtk/gtk.h>

#include <string>

namespace {

// What `read` takes from the style the current theme gives a node called `name` with the style
// `classes`.
template <typename Read>
auto fromStyleOf(const char* name, std::initializer_list<const char*> classes, Read read)
{
    GtkWidgetPath* path = gtk_widget_path_new();
    gtk_widget_path_append_type(path, GTK_TYPE_WINDOW);
    gtk_widget_path_iter_set_object_name(path, 0, name);
    for (const char* styleClass : classes)
        gtk_widget_path_iter_add_class(path, 0, styleClass);
    GtkStyleContext* context = gtk_style_context_new();
    gtk_style_context_set_path(context, path);
    gtk_style_context_set_screen(context, gdk_screen_get_default());
    auto result = read(context);
    g_object_unref(context);
    gtk_widget_path_unref(path);
    return result;
}

GdkRGBA backgroundOf(const char* name, std::initializer_list<const char*> classes = {})
{
    return fromStyleOf(name, classes, [](GtkStyleContext* context) {
        GdkRGBA* colour = nullptr;
        gtk_style_context_get(context, GTK_STATE_FLAG_NORMAL, "background-color", &colour, nullptr);
        const GdkRGBA copy = *colour;
        gdk_rgba_free(colour);
        return copy;
    });
}

std::string fontFamilyOf(const char* name)
{
    return fromStyleOf(name, {}, [](GtkStyleContext* context) {
        PangoFontDescription* font = nullptr;
        gtk_style_context_get(context, GTK_STATE_FLAG_NORMAL, "font", &font, nullptr);
        std::string family = pango_font_description_get_family(font);
        pango_font_description_free(font);
        return family;
    });
}

} // namespace

class GtkThemeTest : public GtkFixture { };

TEST_F(GtkThemeTest, TheToolkitStartsOnThePlainThemeAndTakesTheConfiguredOneForPageViews)
{
    if (g_getenv("GTK_THEME"))
        GTEST_SKIP() << "the user's GTK_THEME is in force";
    const GtkSettings* settings = gtk_settings_get_default();
    ASSERT_NE(settings, nullptr);

    // The program paints its windows itself: the plain theme gives them no background, and gives
    // tooltips the program's dark glass.
    EXPECT_EQ(backgroundOf("window", {"background"}).alpha, 0.0);
    const GdkRGBA tip = backgroundOf("tooltip", {"background"});
    EXPECT_GT(tip.alpha, 0.9);
    EXPECT_LT(tip.red, tip.blue);
    // Its text is in the Song face the program draws with, so no second face is loaded.
    EXPECT_EQ(fontFamilyOf("label"), "AR PL UMing CN");

    platform::present::gtk::useConfiguredTheme();
    EXPECT_GT(backgroundOf("window", {"background"}).alpha, 0.9) << "the configured theme paints windows";
}
