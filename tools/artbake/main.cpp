// Rasterises the SVG art and packs it into PNG atlas pages with one index.
//
//   artbake <source folder> <output folder>
//
// Each sub-folder of the source is an atlas; each .svg in it a sprite named by its file stem. The root
// element may carry data-pivot="x y" (0..1, origin bottom-left), data-ppu (pixels per unit) and
// data-page-group (sprites of one group share pages of their own, before the atlas's other pages, so that a
// screen drawing only them waits for small pages alone). Transparent margins are trimmed (the pivot
// follows), sprites are packed into pages of at most 2048 x 2048 with 2 px between them, and
// <output>/atlas.json lists the pages and sprite rectangles. The output depends only on the sources.

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPageSize = 2048;
// The gap keeps a neighbour's edge pixels from bleeding in when a sprite is drawn scaled or
// filtered.
constexpr int kPadding = 2;

// One sprite on its way from Bake, which fills all but the position, through Pack, which sets
// page, x and y, to main, which paints it and destroys the surface. The struct has no destructor,
// so copies share the same surface and just one release may follow.
struct Baked {
    std::string name;
    cairo_surface_t* surface = nullptr;  // the trimmed pixels
    int w = 0, h = 0;
    // The pivot is a fraction of the trimmed box, measured from its bottom-left, and falls outside
    // 0..1 when the point lies in a margin that was cut away.
    double pivotX = 0.5, pivotY = 0.5, ppu = 100;
    std::string group;  // empty: the atlas's common pages
    // The page number counts across the whole atlas, not within the group; x and y are the
    // sprite's top-left pixel on that page.
    int page = 0, x = 0, y = 0;
};

bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The attribute's value on the root <svg> element, or "".
std::string RootAttribute(const std::string& text, const std::string& name) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return "";
    // The tag is cut at the first '>', so attributes of child elements can't match.
    size_t end = text.find('>', start);
    std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::smatch m;
    // The leading whitespace stops a longer attribute that merely ends in this name from matching.
    // Only double-quoted values are found, and the name goes into the pattern unescaped, so it
    // must hold no regex characters.
    std::regex re("\\s" + name + "\\s*=\\s*\"([^\"]*)\"");
    return std::regex_search(tag, m, re) ? m[1].str() : "";
}

// Renders one SVG at its own size, cuts the clear margins and moves the pivot to match. On success
// the caller owns out.surface; on failure the reason is printed, out is untouched and nothing is
// left to release.
bool Bake(const fs::path& file, Baked& out) {
    std::string text;
    if (!ReadText(file, text)) {
        std::cerr << "artbake: cannot read " << file << "\n";
        return false;
    }
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        std::cerr << "artbake: " << file << ": " << (error ? error->message : "not an SVG") << "\n";
        if (error) g_error_free(error);
        return false;
    }
    gdouble fw = 0, fh = 0;
    // The upper limit guarantees that any sprite fits on an empty page, which Pack relies on.
    // Rounding up below can't break it, since the limit is a whole number.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &fw, &fh) || fw < 1 || fh < 1 || fw > kPageSize ||
        fh > kPageSize) {
        std::cerr << "artbake: " << file << ": needs a width and height of 1.." << kPageSize << " px\n";
        g_object_unref(handle);
        return false;
    }
    // A partly covered last row or column still needs a pixel: a width of 10.4 gives 11. The
    // viewport keeps the exact size, so the drawing isn't stretched to the rounded one.
    int w = static_cast<int>(std::ceil(fw)), h = static_cast<int>(std::ceil(fh));
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(full);
    RsvgRectangle viewport{0, 0, fw, fh};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::cerr << "artbake: " << file << ": " << (error ? error->message : "cannot render") << "\n";
        if (error) g_error_free(error);
        cairo_surface_destroy(full);
        return false;
    }
    // Cairo requires a flush before the pixels are read directly through the data pointer.
    cairo_surface_flush(full);

    double pivotX = 0.5, pivotY = 0.5, ppu = 100;
    std::string pivot = RootAttribute(text, "data-pivot");
    if (!pivot.empty()) {
        std::istringstream ps(pivot);
        double px = 0, py = 0;
        // A malformed pivot or ppu only prints a warning and keeps the default, so the sprite is
        // still baked.
        if (ps >> px >> py) {
            pivotX = px;
            pivotY = py;
        } else {
            std::cerr << "artbake: " << file << ": data-pivot \"" << pivot << "\" is not two numbers\n";
        }
    }
    std::string ppuText = RootAttribute(text, "data-ppu");
    if (!ppuText.empty()) {
        try {
            double v = std::stod(ppuText);
            // Zero and negative values keep the default of 100 without a message.
            if (v > 0) ppu = v;
        } catch (...) {
            std::cerr << "artbake: " << file << ": data-ppu \"" << ppuText << "\" is not a number\n";
        }
    }

    // Trim fully transparent margins; an empty drawing keeps one pixel.
    const unsigned char* data = cairo_image_surface_get_data(full);
    int stride = cairo_image_surface_get_stride(full);
    // The bounds start inverted, so the first visible pixel sets all four, and right stays at -1
    // if there is none.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // ARGB32 stores each pixel as a native-endian 32-bit word with alpha in the top byte,
            // so the shift works on either byte order. Even the faintest alpha counts as visible.
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) left = right = top = bottom = 0;
    int tw = right - left + 1, th = bottom - top + 1;
    cairo_surface_t* trimmed = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cr = cairo_create(trimmed);
    // SOURCE copies colour and alpha as they are instead of blending them; the negative offset
    // brings the first visible pixel to 0,0.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, full, -left, -top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(full);

    double pivotPxX = pivotX * fw, pivotPxY = pivotY * fh;  // from the bottom-left of the full drawing
    out.name = file.stem().string();
    out.surface = trimmed;
    out.w = tw;
    out.h = th;
    // With a 100 px wide drawing, left = 20, tw = 40 and a pivot of 0.5, the pivot sits at pixel
    // 50, so the result is (50 - 20) / 40 = 0.75.
    out.pivotX = (pivotPxX - left) / tw;
    // Rows count from the top but the pivot from the bottom, so the margin to subtract is the one
    // under the last visible row: with fh = 100 and bottom = 89 it is 100 - 90 = 10.
    out.pivotY = (pivotPxY - (fh - (bottom + 1))) / th;
    out.ppu = ppu;
    out.group = RootAttribute(text, "data-page-group");
    return true;
}

struct PageSize {
    int w = 0, h = 0;
};

// Shelf packing, tallest first, into pages pageWidth wide from page firstPage on; returns the used size of
// each page.
std::vector<PageSize> Pack(std::vector<Baked*>& sprites, int firstPage, int pageWidth = kPageSize) {
    // Tallest first means the first sprite of a shelf sets its height and later ones fit under it.
    // Width and then name settle ties, so the layout doesn't depend on the order the sprites came
    // in.
    std::stable_sort(sprites.begin(), sprites.end(), [](const Baked* a, const Baked* b) {
        if (a->h != b->h) return a->h > b->h;
        if (a->w != b->w) return a->w > b->w;
        return a->name < b->name;
    });
    // One page exists from the start, so an empty list still returns a single page of size 0 x 0.
    std::vector<PageSize> sizes(1);
    int page = 0, x = 0, y = 0, shelf = 0;
    for (Baked* s : sprites) {
        // Starts a new shelf below the current one. At a page width of 100, a 60 x 50 sprite
        // leaves x at 62; a 50 px wide one would end at 112, so it goes to x = 0, y = 52.
        if (x + s->w > pageWidth) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Only a new shelf can run over the bottom, since sprites later on a shelf are no taller
        // than its first. The test must follow the shelf step, which has just changed y.
        if (y + s->h > kPageSize) {
            ++page;
            sizes.emplace_back();
            x = y = shelf = 0;
        }
        s->page = firstPage + page;
        s->x = x;
        s->y = y;
        x += s->w + kPadding;
        shelf = std::max(shelf, s->h);
        // x already includes the gap after this sprite; taking it off gives the true right edge,
        // so pages carry no spare border.
        sizes[page].w = std::max(sizes[page].w, x - kPadding);
        sizes[page].h = std::max(sizes[page].h, y + s->h);
    }
    return sizes;
}

// A page group is packed as narrow as gives the fewest pages of the least area.
std::vector<PageSize> PackGroup(std::vector<Baked*>& sprites, int firstPage) {
    int widest = 1;
    for (const Baked* s : sprites)
        widest = std::max(widest, s->w);
    // Pairs compare page count first and area second, so a smaller area never wins at the price of
    // another page. The area comes from the used sizes, not from the width limit.
    auto cost = [](const std::vector<PageSize>& sizes) {
        int64_t area = 0;
        for (const PageSize& p : sizes)
            area += int64_t(p.w) * p.h;
        return std::make_pair(sizes.size(), area);
    };
    int best = kPageSize;
    auto bestCost = cost(Pack(sprites, firstPage, best));
    // Starting at the widest sprite ensures each one fits on a shelf. Widths go up in steps of 16
    // to limit the number of trial packings.
    for (int width = widest; width < kPageSize; width += 16) {
        auto c = cost(Pack(sprites, firstPage, width));
        // A tie keeps the earlier try, and full width is tried first: two 100 x 100 sprites cost
        // 202 x 100 there and 100 x 202 when stacked, both 20200, so the full width stays.
        if (c < bestCost) {
            bestCost = c;
            best = width;
        }
    }
    // Each trial overwrote the sprites' positions, so the winning width must be packed once more
    // to leave the right ones in place.
    return Pack(sprites, firstPage, best);
}

// Gives at most four decimals without trailing zeros: 0.75 becomes "0.75" and 100 becomes "100".
// The fixed format always has a point, which stops the trimming before it reaches the zeros of a
// whole number.
std::string Number(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: artbake <source folder> <output folder>\n";
        return 2;
    }
    fs::path source = argv[1], output = argv[2];
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        std::cerr << "artbake: no source folder " << source << "\n";
        return 1;
    }
    std::vector<fs::path> atlasDirs;
    for (const auto& e : fs::directory_iterator(source, ec))
        if (e.is_directory()) atlasDirs.push_back(e.path());
    // Directory iteration has no defined order; sorting here and for the files below keeps the
    // output repeatable.
    std::sort(atlasDirs.begin(), atlasDirs.end());

    fs::create_directories(output, ec);
    // Pages of an earlier run would otherwise remain when an atlas shrinks or vanishes. Every .png
    // directly in the output folder goes, so nothing else should be kept there.
    for (const auto& e : fs::directory_iterator(output, ec))
        if (e.path().extension() == ".png") fs::remove(e.path(), ec);

    nlohmann::ordered_json atlases = nlohmann::ordered_json::object();
    int failures = 0, total = 0;
    for (const fs::path& dir : atlasDirs) {
        std::string atlas = dir.filename().string();
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<Baked> baked;
        baked.reserve(files.size());
        for (const fs::path& f : files) {
            Baked b;
            if (Bake(f, b))
                baked.push_back(std::move(b));
            else
                ++failures;
        }
        // Each page group on pages of its own, in name order, then the sprites of no group.
        std::vector<std::string> groups;
        for (const Baked& b : baked)
            if (!b.group.empty() && std::find(groups.begin(), groups.end(), b.group) == groups.end())
                groups.push_back(b.group);
        std::sort(groups.begin(), groups.end());
        // Added after the sort so that the common pages come last.
        groups.push_back("");
        std::vector<PageSize> sizes;
        for (const std::string& group : groups) {
            std::vector<Baked*> order;
            // Pointers into baked are taken only now that the vector is complete; growing it later
            // would invalidate them.
            for (Baked& b : baked)
                if (b.group == group) order.push_back(&b);
            // Without this, the one empty page Pack returns for no sprites would end up in the
            // index.
            if (order.empty()) continue;
            const int first = static_cast<int>(sizes.size());
            std::vector<PageSize> used = group.empty() ? Pack(order, first) : PackGroup(order, first);
            sizes.insert(sizes.end(), used.begin(), used.end());
        }

        nlohmann::ordered_json pages = nlohmann::ordered_json::array();
        for (size_t p = 0; p < sizes.size(); ++p) {
            if (baked.empty()) break;
            std::string pageName = atlas + "_" + std::to_string(p) + ".png";
            cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, sizes[p].w),
                                                               std::max(1, sizes[p].h));
            cairo_t* cr = cairo_create(page);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            for (const Baked& b : baked) {
                if (b.page != static_cast<int>(p)) continue;
                cairo_set_source_surface(cr, b.surface, b.x, b.y);
                // With SOURCE, a plain paint would also clear the page outside the sprite and wipe
                // out its neighbours; the rectangle limits the copy to the sprite's own box.
                cairo_rectangle(cr, b.x, b.y, b.w, b.h);
                cairo_fill(cr);
            }
            cairo_destroy(cr);
            if (cairo_surface_write_to_png(page, (output / pageName).c_str()) != CAIRO_STATUS_SUCCESS) {
                std::cerr << "artbake: cannot write " << (output / pageName) << "\n";
                ++failures;
            }
            cairo_surface_destroy(page);
            pages.push_back(pageName);
        }
        nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
        for (const Baked& b : baked) {  // name order
            nlohmann::ordered_json s;
            s["page"] = b.page;
            s["x"] = b.x;
            s["y"] = b.y;
            s["w"] = b.w;
            s["h"] = b.h;
            // Parsing the shortened text makes the index hold 0.3333 rather than the full double.
            s["pivotX"] = nlohmann::ordered_json::parse(Number(b.pivotX));
            s["pivotY"] = nlohmann::ordered_json::parse(Number(b.pivotY));
            s["ppu"] = nlohmann::ordered_json::parse(Number(b.ppu));
            sprites[b.name] = s;
            ++total;
        }
        // The surfaces are needed until the last page is painted, so they are released only here.
        for (Baked& b : baked)
            cairo_surface_destroy(b.surface);
        atlases[atlas] = {{"pages", pages}, {"sprites", sprites}};
    }
    nlohmann::ordered_json index = {{"version", 1}, {"atlases", atlases}};
    std::string tmp = (output / "atlas.json.tmp").string();
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << index.dump(1) << "\n";
        if (!out) {
            std::cerr << "artbake: cannot write " << tmp << "\n";
            return 1;
        }
    }
    fs::rename(tmp, output / "atlas.json", ec);
    if (ec) {
        std::cerr << "artbake: cannot write the index: " << ec.message() << "\n";
        return 1;
    }
    std::cout << "artbake: " << total << " sprites in " << atlases.size() << " atlases\n";
    // A failed sprite or page doesn't stop the run: the index is still written, and the exit code
    // tells the caller that something is absent.
    return failures == 0 ? 0 : 1;
}
