// Times two programs from their start to their first window on the screen: the time from
// fork to the first pixels the window's owner draws (the X server's first damage report of
// the first top-level window mapped), over several runs, alternating the two programs, and
// prints the medians and their ratio. Each program is stopped once its window is drawn.
//
//   bench_startup [runs] [-- first command ... -- second command ...]
//
// Without commands it compares murvane with barewindow, both from the folder this program
// lives in. It needs an X server (DISPLAY), and the clipboard should hold the text both
// programs show (for example `xclip -selection clipboard < text`).
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Display {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
};

bool openDisplay(Display &d)
{
    d.c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(d.c))
        return false;
    d.root = xcb_setup_roots_iterator(xcb_get_setup(d.c)).data->root;
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(d.c, &xcb_damage_id);
    if (!ext || !ext->present)
        return false;
    d.damageEvent = ext->first_event;
    xcb_damage_query_version_reply_t *v =
        xcb_damage_query_version_reply(d.c, xcb_damage_query_version(d.c, 1, 1), nullptr);
    free(v);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(d.c, d.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(d.c);
    return true;
}

// Starts the command, waits for its first drawn window, stops it; milliseconds or -1.
double timeOne(Display &d, const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &a : command)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    double ms = -1;
    xcb_damage_damage_t damage = 0;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        xcb_generic_event_t *e = xcb_poll_for_event(d.c);
        if (!e) {
            usleep(100);
            continue;
        }
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && !damage) {
            auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
            if (!m->override_redirect) {
                damage = xcb_generate_id(d.c);
                xcb_damage_create(d.c, damage, m->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(d.c);
            }
        } else if (damage && type == d.damageEvent + XCB_DAMAGE_NOTIFY) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            free(e);
            break;
        }
        free(e);
    }
    if (damage) {
        xcb_damage_destroy(d.c, damage);
        xcb_flush(d.c);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Events of the stopped program's windows (unmap, destroy) are not wanted by the next run.
    usleep(50000);
    while (xcb_generic_event_t *e = xcb_poll_for_event(d.c))
        free(e);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string folderOf(const char *path)
{
    std::string p = path;
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 21;
    std::vector<std::string> first, second;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--") != 0)
        runs = std::max(1, std::atoi(argv[i++]));
    if (i < argc && std::strcmp(argv[i], "--") == 0) {
        for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
            first.push_back(argv[i]);
        for (++i; i < argc; ++i)
            second.push_back(argv[i]);
    }
    if (first.empty() || second.empty()) {
        const std::string dir = folderOf(argv[0]);
        first = {dir + "/murvane"};
        second = {dir + "/barewindow"};
    }

    Display d;
    if (!openDisplay(d)) {
        std::fprintf(stderr, "bench_startup: needs an X server with the DAMAGE extension (DISPLAY)\n");
        return 2;
    }
    std::vector<double> a, b;
    for (int r = 0; r < runs; ++r) {
        const double ta = timeOne(d, first);
        const double tb = timeOne(d, second);
        if (ta < 0 || tb < 0) {
            std::fprintf(stderr, "bench_startup: a program showed no window within 20 s\n");
            return 1;
        }
        a.push_back(ta);
        b.push_back(tb);
    }
    const double ma = median(a), mb = median(b);
    std::printf("start to first drawn window, median of %d alternating runs (whole processes):\n", runs);
    std::printf("  %-40s %8.1f ms\n", first[0].c_str(), ma);
    std::printf("  %-40s %8.1f ms\n", second[0].c_str(), mb);
    std::printf("  ratio %.2f\n", ma / mb);
    return 0;
}
