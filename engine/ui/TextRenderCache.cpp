/*
 * Keeps rendered text blocks as textures and hands them out as shared entries. The store pairs a
 * list in order of use with a hash index into it: get() moves a hit to the front, or renders a
 * miss, puts it in front and drops blocks from the back past the capacity. A generation number,
 * raised by clear(), tells an entry whether its texture still exists.
 */
#include "engine/ui/TextRenderCache.h"

#include <list>
#include <unordered_map>

#include "engine/platform/Renderer.h"

namespace engine {

namespace {

// Mixes in the fields that Key's equality compares; a field added to Key should be mixed in here
// too.
struct KeyHash {
    size_t operator()(const TextRenderCache::Key& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(static_cast<size_t>(k.size));
        mix(k.bold ? 1 : 0);
        mix(k.rgb);
        mix(static_cast<size_t>(k.wrapWidth));
        mix(static_cast<size_t>(k.align));
        mix(std::hash<float>{}(k.lineSpacing));
        return h;
    }
};

using Item = std::pair<TextRenderCache::Key, std::shared_ptr<TextRenderCache::Entry>>;

struct Store {
    std::list<Item> order;  // most recently used first
    std::unordered_map<TextRenderCache::Key, std::list<Item>::iterator, KeyHash> index;
};

// Never destroyed: program-exit handlers may still clear it after static destructors ran.
Store& store() {
    static Store* s = new Store;
    return *s;
}

}  // namespace

TextRenderCache::Entry::~Entry() {
    // A texture from before the last clear() went with its renderer.
    if (texture && generation == generation_) SDL_DestroyTexture(texture);
}

std::shared_ptr<const TextRenderCache::Entry> TextRenderCache::get(const Key& key, Renderer& renderer,
                                                                   const std::function<SDL_Surface*()>& render) {
    Store& s = store();
    if (auto it = s.index.find(key); it != s.index.end()) {
        // splice() relinks the node without copying it, so the iterator held in the index stays
        // valid.
        s.order.splice(s.order.begin(), s.order, it->second);
        return it->second->second;
    }
    ++renders_;
    auto entry = std::make_shared<Entry>();
    entry->generation = generation_;
    // A null surface still gives an entry, without a texture, and it is cached too, so empty text
    // is not rendered on each request.
    if (SDL_Surface* surface = render()) {
        entry->texture = renderer.createTexture(surface);
        entry->width = surface->w;
        entry->height = surface->h;
        SDL_FreeSurface(surface);
    }
    s.order.emplace_front(key, entry);
    s.index.emplace(key, s.order.begin());
    while (s.order.size() > capacity_) {
        // The index entry goes first because its key is read from the list node that pop_back()
        // destroys.
        s.index.erase(s.order.back().first);
        s.order.pop_back();
    }
    return entry;
}

size_t TextRenderCache::size() { return store().order.size(); }

void TextRenderCache::setCapacity(size_t blocks) {
    capacity_ = blocks < 1 ? 1 : blocks;
    Store& s = store();
    while (s.order.size() > capacity_) {
        s.index.erase(s.order.back().first);
        s.order.pop_back();
    }
}

void TextRenderCache::clear() {
    Store& s = store();
    for (auto& [key, entry] : s.order) {
        if (entry->texture && entry->generation == generation_) SDL_DestroyTexture(entry->texture);
        entry->texture = nullptr;
    }
    s.index.clear();
    s.order.clear();
    // Raised last, since the loop above compares with the old value. Entries already evicted but
    // still held are not in the list; the new number stops their destructor from destroying a
    // texture that went with the renderer.
    ++generation_;
}

}  // namespace engine
