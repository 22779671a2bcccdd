// The peer of the box's web windows: a bare toolkit window holding only a web view. Opens ADDRESS,
// prints the wall-clock time (ms since the epoch) at which the page finished loading, and ends
// there unless asked to stay (so the page's drawing can be watched until it settles).
//   bare_webview ADDRESS [WIDTH HEIGHT [stay]]
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool loaded = false;
bool stay = false;

void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer)
{
    if (event != WEBKIT_LOAD_FINISHED)
        return;
    loaded = true;
    std::printf("load finished wall ms: %lld\n", static_cast<long long>(g_get_real_time() / 1000));
    std::fflush(stdout);
    if (!stay)
        gtk_main_quit();
}

gboolean giveUp(gpointer)
{
    std::fprintf(stderr, "bare_webview: the page did not finish loading\n");
    gtk_main_quit();
    return G_SOURCE_REMOVE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc == 3 || argc > 5) {
        std::fprintf(stderr, "usage: bare_webview ADDRESS [WIDTH HEIGHT [stay]]\n");
        return 2;
    }
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "bare_webview: no display\n");
        return 1;
    }
    const int width = argc >= 4 ? std::atoi(argv[2]) : 600;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 400;
    stay = argc == 5 && std::string_view(argv[4]) == "stay";
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), width, height);
    GtkWidget* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "load-changed", G_CALLBACK(loadChanged), nullptr);
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    if (!stay)
        g_timeout_add(20000, giveUp, nullptr);
    gtk_main();
    gtk_widget_destroy(window);
    return loaded ? 0 : 1;
}
