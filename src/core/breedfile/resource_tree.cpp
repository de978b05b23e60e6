/*
 * Reads a PE resource directory into nodes for type, name and language, and lays such a tree out
 * again as section bytes. TreeParse walks the three levels and decides whether damage ends the
 * parse or is noted and skipped; the one TreeReader it uses carries loop and size limits across
 * the whole walk. ResourceTree::write fixes the order and all offsets before it produces anything,
 * so asking for the size and writing share one layout. Leaves hold their data as a view with a
 * shared owner, which lets parsed and cloned trees avoid copying it.
 */
#include "breedfile/resource_tree.h"

#include <algorithm>
#include <optional>
#include <set>

#include "breedfile/pe_image.h"
#include "common/byte_reader.h"
#include "common/byte_rope.h"
#include "common/byte_writer.h"
#include "common/errors.h"

namespace furloom {

namespace {

// In an entry's first field this bit marks an offset to a string instead of a number, and in the
// second an offset to a table instead of a data entry. The other 31 bits are the offset.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kTableHeaderSize = 16;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kDataEntrySize = 16;

[[noreturn]] void damaged(const std::string& why) {
    throw FormatError("The module's resource directory is damaged: " + why);
}

struct RawEntry {
    ResourceId id;
    // Counted from the start of the resource directory, so it is neither an image address nor a
    // file offset.
    std::uint32_t target;  // offset of a table or of a data entry, high bit dropped
    bool isTable;
};

// Walks the directory tables inside the resource data [base, base + size).
class TreeReader {
public:
    TreeReader(const PeImage& image, std::span<const std::uint8_t> file, ByteReader dir)
        : image_(image), file_(file), dir_(dir) {
        // A sound tree never has more entries than fit in its bytes.
        entryBudget_ = dir_.size() / kEntrySize;
        // Leaves may share the same bytes, so their sizes can add up to more than the file. The
        // limit bounds what copying them could take: a 1 MB file allows 4 MB in total.
        dataBudget_ = 4 * static_cast<std::uint64_t>(file_.size());
    }

    ResourceDirectoryInfo readTable(std::uint32_t offset, std::vector<RawEntry>& entries) {
        // Offsets are remembered for the whole walk, so a table shared by two entries is refused
        // just like a real loop. This is what makes the walk end.
        if (!visited_.insert(offset).second) damaged("a table is reached twice (a loop)");
        ByteReader t = dir_;
        t.seek(offset);
        ResourceDirectoryInfo info;
        info.characteristics = t.u32();
        info.timeDateStamp = t.u32();
        info.majorVersion = t.u16();
        info.minorVersion = t.u16();
        // Names and numbers are counted apart, 16 bits each. Adding them as size_t cannot wrap,
        // and the order in which the two are read does not change the sum.
        const std::size_t count = static_cast<std::size_t>(t.u16()) + t.u16();
        // The budget covers all tables together: a directory of 800 bytes allows 100 entries over
        // the whole tree, however its tables overlap. Checking before the loop also keeps a false
        // count from filling the vector.
        if (count > entryBudget_ || count * kEntrySize > t.remaining()) damaged("entry count too large");
        entryBudget_ -= count;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t nameField = t.u32();
            const std::uint32_t target = t.u32();
            // readId works on a reader of its own, so following a name does not disturb the
            // position in this table.
            entries.push_back({readId(nameField), target & ~kHighBit, (target & kHighBit) != 0});
        }
        return info;
    }

    // Reads one data entry. Its own offset is relative to the directory, but the data it names is
    // given as an image address and has to be found through the section table.
    std::unique_ptr<ResourceLeaf> readLeaf(const ResourceId& language, std::uint32_t offset) {
        ByteReader d = dir_;
        d.seek(offset);
        const std::uint32_t rva = d.u32();
        const std::uint32_t size = d.u32();
        auto leaf = std::make_unique<ResourceLeaf>();
        leaf->language = language;
        leaf->codePage = d.u32();
        // Compared before subtracting, as the unsigned budget would otherwise wrap round to a huge
        // value.
        if (size > dataBudget_) damaged("resource data larger than the file");
        dataBudget_ -= size;
        // The range must lie wholly in one section's raw data; a resource that reaches beyond it
        // is refused, not shortened.
        const auto at = image_.rvaToFileOffset(rva, size);
        if (!at) damaged("resource data outside the module's sections");
        ByteReader f(file_, "module");
        leaf->data = ResourceData(nullptr, f.slice(*at, size));  // a bare view; the caller decides who keeps it
        return leaf;
    }

private:
    ResourceId readId(std::uint32_t nameField) const {
        if ((nameField & kHighBit) == 0) return ResourceId(nameField);
        ByteReader s = dir_;
        s.seek(nameField & ~kHighBit);
        // The length counts UTF-16 units, not bytes, and no terminator follows the string.
        const std::uint16_t length = s.u16();
        std::u16string name;
        name.reserve(length);
        for (std::uint16_t i = 0; i < length; ++i) name.push_back(static_cast<char16_t>(s.u16()));
        return ResourceId(std::move(name));
    }

    const PeImage& image_;
    std::span<const std::uint8_t> file_;
    ByteReader dir_;
    std::set<std::uint32_t> visited_;
    std::size_t entryBudget_ = 0;
    std::uint64_t dataBudget_ = 0;
};


// Index where a new entry with this id keeps the table ordered (after equals).
template <typename Vec, typename Get>
std::size_t insertionPoint(const Vec& list, const ResourceId& id, Get get) {
    // Scans from the end and stops at the first entry that is not greater. In 1, 3, 5 the id 4
    // passes 5, stops at 3 and gets index 2. A table stored out of order is not rearranged.
    std::size_t i = list.size();
    while (i > 0 && compareResourceIds(get(*list[i - 1]), id) > 0) --i;
    return i;
}

// Gives sorted indexes instead of moving the nodes, so a const tree can be written in order and
// keeps its stored order. The stable sort leaves entries with equal ids in the order they had.
template <typename Vec, typename Get>
std::vector<std::size_t> tableOrder(const Vec& list, Get get) {
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return compareResourceIds(get(*list[a]), get(*list[b])) < 0;
    });
    return order;
}

std::size_t alignUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }

// Reads the tree; with unreadable, a part that cannot be read is noted there
// and left out instead of failing the whole.
class TreeParse {
public:
    // A null unreadable selects the strict mode, in which the first damage ends the parse with an
    // exception.
    TreeParse(const PeImage& image, std::span<const std::uint8_t> file, std::shared_ptr<const void> owner,
              std::vector<std::string>* unreadable)
        : image_(image), file_(file), owner_(std::move(owner)), unreadable_(unreadable) {}

    void run(ResourceDirectoryInfo& root, std::vector<std::unique_ptr<ResourceTypeNode>>& types) {
        // Left empty at first because finding the directory can fail, and that has to happen
        // inside attempt to be noted like other damage.
        std::optional<TreeReader> reader;
        std::vector<RawEntry> typeEntries;
        if (!attempt("the resource directory", [&] {
                reader.emplace(image_, file_, directory());
                root = reader->readTable(0, typeEntries);
            }))
            return;
        for (const auto& te : typeEntries) {
            const std::string typeText = "the resources of type " + te.id.toDisplayString();
            auto typeNode = std::make_unique<ResourceTypeNode>();
            typeNode->type = te.id;
            std::vector<RawEntry> nameEntries;
            // Guards this type's own table only. When it fails, the type and all below it are left
            // out and the walk goes on with the next type.
            if (!attempt(typeText, [&] {
                    if (!te.isTable) damaged("a type entry points at data");
                    typeNode->info = reader->readTable(te.target, nameEntries);
                }))
                continue;
            for (const auto& ne : nameEntries) {
                const std::string nameText = "the resource " + te.id.toDisplayString() + " " + ne.id.toDisplayString();
                auto nameNode = std::make_unique<ResourceNameNode>();
                nameNode->name = ne.id;
                std::vector<RawEntry> langEntries;
                if (!attempt(nameText, [&] {
                        if (!ne.isTable) damaged("a name entry points at data");
                        nameNode->info = reader->readTable(ne.target, langEntries);
                    }))
                    continue;
                for (const auto& le : langEntries) {
                    attempt(nameText + " (language " + le.id.toDisplayString() + ")", [&] {
                        if (le.isTable) damaged("the tree is deeper than type, name and language");
                        auto leaf = reader->readLeaf(le.id, le.target);
                        // With an owner the view into the file stays valid for as long as the leaf
                        // does. Without one nothing keeps the file's bytes alive, so the leaf
                        // takes a copy.
                        if (owner_ != nullptr) {
                            leaf->data = ResourceData(owner_, leaf->data.bytes());
                        } else {
                            leaf->data = ResourceData(leaf->data.toVector());
                        }
                        // Added as the last action, so a leaf that fails on the way leaves no
                        // trace in the node.
                        nameNode->languages.push_back(std::move(leaf));
                    });
                }
                // The name is kept even when none of its languages could be read, so its list of
                // leaves may be empty.
                typeNode->names.push_back(std::move(nameNode));
            }
            types.push_back(std::move(typeNode));
        }
    }

private:
    ByteReader directory() const {
        const PeDataDirectory rd = image_.dataDirectory(PeImage::kResourceDirectory);
        const auto sectionIndex = image_.sectionOfRva(rd.rva);
        if (!sectionIndex) damaged("its address lies in no section");
        const PeSection& sec = image_.sections()[*sectionIndex];
        // The distance into the section is the same in memory and in the file: with the section at
        // address 0x5000 and raw data at 0x2000, address 0x5010 is found at 0x2010.
        const std::size_t start = sec.pointerToRawData + (rd.rva - sec.virtualAddress);
        // Clipped to the file as well, because headers parsed with cutShortAccepted may name raw
        // data beyond its end.
        const std::size_t end =
            std::min<std::size_t>(file_.size(), std::size_t{sec.pointerToRawData} + sec.sizeOfRawData);
        if (start >= end) damaged("it lies outside the file");
        return ByteReader(file_.subspan(start, end - start), "resource directory");
    }

    // Runs step; false when it failed and the failure was noted.
    template <typename Step>
    bool attempt(const std::string& what, Step step) {
        if (unreadable_ == nullptr) {
            step();
            return true;
        }
        // Only FormatError counts as damage to note; anything else, such as running out of memory,
        // still ends the parse.
        try {
            step();
            return true;
        } catch (const FormatError& e) {
            unreadable_->push_back(what + ": " + e.what());
            return false;
        }
    }

    const PeImage& image_;
    std::span<const std::uint8_t> file_;
    // Null when the caller keeps no shared buffer; the leaves then get copies.
    std::shared_ptr<const void> owner_;
    std::vector<std::string>* unreadable_;
};

}  // namespace

ResourceData::ResourceData(std::vector<std::uint8_t> own) {
    // The vector moves to its final place before the view is taken. Handing the shared pointer on
    // afterwards does not move the bytes, so the view stays valid.
    auto kept = std::make_shared<const std::vector<std::uint8_t>>(std::move(own));
    bytes_ = *kept;
    owner_ = std::move(kept);
}

ResourceTree ResourceTree::parse(const PeImage& image, std::span<const std::uint8_t> file,
                                 std::shared_ptr<const void> owner) {
    ResourceTree tree;
    // An address of zero means that the module has no resources, which gives an empty tree and no
    // error.
    if (image.dataDirectory(PeImage::kResourceDirectory).rva == 0) return tree;
    TreeParse(image, file, std::move(owner), nullptr).run(tree.root_, tree.types_);
    return tree;
}

ResourceTree ResourceTree::parseReadable(const PeImage& image, std::span<const std::uint8_t> file,
                                         std::shared_ptr<const void> owner, std::vector<std::string>& unreadable) {
    ResourceTree tree;
    if (image.dataDirectory(PeImage::kResourceDirectory).rva == 0) return tree;
    TreeParse(image, file, std::move(owner), &unreadable).run(tree.root_, tree.types_);
    return tree;
}

ResourceTree ResourceTree::clone() const {
    ResourceTree copy;
    copy.root_ = root_;
    for (const auto& t : types_) {
        auto type = std::make_unique<ResourceTypeNode>();
        type->type = t->type;
        type->info = t->info;
        for (const auto& n : t->names) {
            auto name = std::make_unique<ResourceNameNode>();
            name->name = n->name;
            name->info = n->info;
            // Copies the leaf with its view and owner. Replacing the data of one tree's leaf later
            // leaves the other tree as it was.
            for (const auto& l : n->languages) name->languages.push_back(std::make_unique<ResourceLeaf>(*l));
            type->names.push_back(std::move(name));
        }
        copy.types_.push_back(std::move(type));
    }
    return copy;
}

// Ids are matched exactly, case included. The pointer returned refers into the tree, and null
// means that no such leaf exists.
const ResourceLeaf* ResourceTree::find(const ResourceId& type, const ResourceId& name,
                                       const ResourceId& language) const {
    for (const auto& t : types_) {
        // Goes on past a match without the wanted leaf, so entries with equal ids are searched one
        // after the other.
        if (!(t->type == type)) continue;
        for (const auto& n : t->names) {
            if (!(n->name == name)) continue;
            for (const auto& l : n->languages) {
                if (l->language == language) return l.get();
            }
        }
    }
    return nullptr;
}

// Creates whichever of the three levels is missing and then replaces the leaf's data with a copy,
// so the caller's bytes need not outlive the call. An existing leaf keeps its code page.
void ResourceTree::set(const ResourceId& type, const ResourceId& name, const ResourceId& language,
                       std::span<const std::uint8_t> data) {
    // An exact match: a type name that differs in case alone gets a node of its own.
    auto tIt = std::find_if(types_.begin(), types_.end(), [&](const auto& t) { return t->type == type; });
    if (tIt == types_.end()) {
        auto node = std::make_unique<ResourceTypeNode>();
        node->type = type;
        const auto at = insertionPoint(types_, type, [](const ResourceTypeNode& t) -> const ResourceId& { return t.type; });
        // Inserting may move the vector's storage, so the iterator is taken anew from the result.
        tIt = types_.insert(types_.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    }
    auto& names = (*tIt)->names;
    auto nIt = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n->name == name; });
    if (nIt == names.end()) {
        auto node = std::make_unique<ResourceNameNode>();
        node->name = name;
        const auto at = insertionPoint(names, name, [](const ResourceNameNode& n) -> const ResourceId& { return n.name; });
        nIt = names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    }
    auto& langs = (*nIt)->languages;
    auto lIt = std::find_if(langs.begin(), langs.end(), [&](const auto& l) { return l->language == language; });
    if (lIt == langs.end()) {
        auto leaf = std::make_unique<ResourceLeaf>();
        leaf->language = language;
        const auto at = insertionPoint(langs, language, [](const ResourceLeaf& l) -> const ResourceId& { return l.language; });
        lIt = langs.insert(langs.begin() + static_cast<std::ptrdiff_t>(at), std::move(leaf));
    }
    (*lIt)->data = ResourceData(std::vector<std::uint8_t>(data.begin(), data.end()));
}

std::vector<std::uint8_t> ResourceTree::serialize(std::uint32_t sectionRva) const {
    ByteRope out;
    serializeInto(out, sectionRva);
    return out.toVector();
}

// The layout does not depend on the address, so zero does for measuring. The check that the real
// address leaves enough room happens when the tree is written.
std::size_t ResourceTree::serializedSize() const { return write(0, nullptr); }

void ResourceTree::serializeInto(ByteRope& out, std::uint32_t sectionRva) const { write(sectionRva, &out); }

// Returns the size of the laid-out tree, and with a dest also appends its bytes there. All
// refusals come before the first byte is appended.
std::size_t ResourceTree::write(std::uint32_t sectionRva, ByteRope* dest) const {
    const auto typeKey = [](const ResourceTypeNode& t) -> const ResourceId& { return t.type; };
    const auto nameKey = [](const ResourceNameNode& n) -> const ResourceId& { return n.name; };
    const auto langKey = [](const ResourceLeaf& l) -> const ResourceId& { return l.language; };

    // Fix the order first: every table sorted, then laid out breadth first
    // (root, all name tables, all language tables), as resource compilers do.
    struct NameRef {
        const ResourceNameNode* node;
        std::vector<const ResourceLeaf*> leaves;
    };
    struct TypeRef {
        const ResourceTypeNode* node;
        std::vector<NameRef> names;
    };
    std::vector<TypeRef> types;
    for (std::size_t ti : tableOrder(types_, typeKey)) {
        TypeRef tr{types_[ti].get(), {}};
        for (std::size_t ni : tableOrder(tr.node->names, nameKey)) {
            NameRef nr{tr.node->names[ni].get(), {}};
            for (std::size_t li : tableOrder(nr.node->languages, langKey)) nr.leaves.push_back(nr.node->languages[li].get());
            tr.names.push_back(std::move(nr));
        }
        types.push_back(std::move(tr));
    }

    // Sizes and offsets.
    std::size_t offset = kTableHeaderSize + kEntrySize * types.size();
    std::vector<std::size_t> nameTableAt;
    for (const auto& t : types) {
        nameTableAt.push_back(offset);
        offset += kTableHeaderSize + kEntrySize * t.names.size();
    }
    std::vector<std::vector<std::size_t>> langTableAt(types.size());
    for (std::size_t ti = 0; ti < types.size(); ++ti) {
        for (const auto& n : types[ti].names) {
            langTableAt[ti].push_back(offset);
            offset += kTableHeaderSize + kEntrySize * n.leaves.size();
        }
    }
    // Strings, in the order their entries are written.
    std::vector<const std::u16string*> strings;
    // The strings must be gathered in the same order as writeEntry is called below, types, then
    // names, then languages, because writeEntry takes them by a running index.
    const auto addString = [&](const ResourceId& id) {
        if (id.isName()) strings.push_back(&id.name());
    };
    for (const auto& t : types) addString(t.node->type);
    for (const auto& t : types)
        for (const auto& n : t.names) addString(n.node->name);
    for (const auto& t : types)
        for (const auto& n : t.names)
            for (const auto* l : n.leaves) addString(l->language);
    std::vector<std::size_t> stringAt;
    for (const auto* s : strings) {
        // The length is stored in 16 bits.
        if (s->size() > 0xFFFF) throw Error("A resource name is longer than 65535 characters");
        stringAt.push_back(offset);
        // Two bytes of length and two for each unit: a name of three units takes 8 bytes.
        offset += 2 + 2 * s->size();
    }
    // Strings have even sizes and may end between two multiples of 4, while the data entries hold
    // 32-bit fields.
    offset = alignUp(offset, 4);
    const std::size_t dataEntriesAt = offset;
    std::size_t leafCount = 0;
    for (const auto& t : types)
        for (const auto& n : t.names) leafCount += n.leaves.size();
    offset += kDataEntrySize * leafCount;
    std::vector<std::size_t> dataAt;
    for (const auto& t : types)
        for (const auto& n : t.names)
            for (const auto* l : n.leaves) {
                // The start of each leaf is aligned, but its end is not padded, so the total size
                // ends with the last leaf's last byte.
                offset = alignUp(offset, 8);
                dataAt.push_back(offset);
                offset += l->data.size();
            }
    // Offsets must stay below the high bit, which entries use as a flag, and the address of the
    // last byte must still fit in 32 bits.
    if (offset > 0x7FFFFFFF || sectionRva + static_cast<std::uint64_t>(offset) > 0xFFFFFFFFull)
        throw Error("The resources are too large for a module");

    if (dest == nullptr) return offset;

    // Everything before the first data is tables, strings and entries, made
    // here; the data follows leaf by leaf as views of the leaves' bytes.
    std::vector<std::uint8_t> directory(dataAt.empty() ? offset : dataAt.front(), 0);
    ByteWriter out(directory);
    const auto put16 = [&](std::size_t at, std::uint32_t v) { out.u16At(at, static_cast<std::uint16_t>(v)); };
    const auto put32 = [&](std::size_t at, std::uint32_t v) { out.u32At(at, v); };
    std::size_t nextString = 0;
    // The two counts tell a reader where the numbers begin. That works because sorting put the
    // names first.
    const auto writeTable = [&](std::size_t at, const ResourceDirectoryInfo& info, std::size_t named,
                                std::size_t numbered) {
        put32(at, info.characteristics);
        put32(at + 4, info.timeDateStamp);
        put16(at + 8, info.majorVersion);
        put16(at + 10, info.minorVersion);
        put16(at + 12, static_cast<std::uint32_t>(named));
        put16(at + 14, static_cast<std::uint32_t>(numbered));
    };
    const auto writeEntry = [&](std::size_t at, const ResourceId& id, std::uint32_t target) {
        if (id.isName()) {
            // Uses up the next gathered string at each call with a name, so adding, dropping or
            // reordering calls would pair entries with the wrong names.
            const std::size_t sAt = stringAt[nextString];
            const std::u16string& s = *strings[nextString++];
            put16(sAt, static_cast<std::uint32_t>(s.size()));
            for (std::size_t i = 0; i < s.size(); ++i) put16(sAt + 2 + 2 * i, s[i]);
            put32(at, static_cast<std::uint32_t>(sAt) | kHighBit);
        } else {
            put32(at, id.number());
        }
        put32(at + 4, target);
    };
    const auto countNamed = [](const auto& list, auto key) {
        return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [&](const auto& x) { return key(x).isName(); }));
    };

    writeTable(0, root_, countNamed(types, [](const TypeRef& t) -> const ResourceId& { return t.node->type; }),
               types.size() - countNamed(types, [](const TypeRef& t) -> const ResourceId& { return t.node->type; }));
    // The high bit on the target says that a further table follows, here the type's table of
    // names.
    for (std::size_t ti = 0; ti < types.size(); ++ti)
        writeEntry(kTableHeaderSize + kEntrySize * ti, types[ti].node->type,
                   static_cast<std::uint32_t>(nameTableAt[ti]) | kHighBit);
    for (std::size_t ti = 0; ti < types.size(); ++ti) {
        const auto& names = types[ti].names;
        const auto key = [](const NameRef& n) -> const ResourceId& { return n.node->name; };
        const std::size_t named = countNamed(names, key);
        writeTable(nameTableAt[ti], types[ti].node->info, named, names.size() - named);
        for (std::size_t ni = 0; ni < names.size(); ++ni)
            writeEntry(nameTableAt[ti] + kTableHeaderSize + kEntrySize * ni, names[ni].node->name,
                       static_cast<std::uint32_t>(langTableAt[ti][ni]) | kHighBit);
    }
    // Runs on across all tables and never restarts, matching the order in which dataAt was filled.
    std::size_t leafIndex = 0;
    for (std::size_t ti = 0; ti < types.size(); ++ti) {
        for (std::size_t ni = 0; ni < types[ti].names.size(); ++ni) {
            const auto& leaves = types[ti].names[ni].leaves;
            const auto key = [](const ResourceLeaf* l) -> const ResourceId& { return l->language; };
            const std::size_t named = countNamed(leaves, key);
            const std::size_t tableAt = langTableAt[ti][ni];
            writeTable(tableAt, types[ti].names[ni].node->info, named, leaves.size() - named);
            for (std::size_t li = 0; li < leaves.size(); ++li, ++leafIndex) {
                const std::size_t entryAt = dataEntriesAt + kDataEntrySize * leafIndex;
                // The target goes without the high bit, which marks it as a data entry and ends
                // the descent.
                writeEntry(tableAt + kTableHeaderSize + kEntrySize * li, leaves[li]->language,
                           static_cast<std::uint32_t>(entryAt));
                // An image address, unlike the offsets in the tables: data at 0x58 in a section at
                // 0x5000 is stored as 0x5058. The entry's fourth field is reserved and keeps its
                // zero.
                put32(entryAt, sectionRva + static_cast<std::uint32_t>(dataAt[leafIndex]));
                put32(entryAt + 4, static_cast<std::uint32_t>(leaves[li]->data.size()));
                put32(entryAt + 8, leaves[li]->codePage);
            }
        }
    }
    dest->appendOwned(std::move(directory));
    std::size_t at = dest->size();
    // Where this tree's bytes begin in dest, which may already hold other data. With 0x400 bytes
    // there before and a directory of 0x58, at is 0x458 and base 0x400.
    const std::size_t base = at - (dataAt.empty() ? offset : dataAt.front());
    leafIndex = 0;
    for (const auto& t : types)
        for (const auto& n : t.names)
            for (const auto* l : n.leaves) {
                // Leaf offsets count from the tree's start, so base is added first. A leaf of 5
                // bytes at 88 ends at 93, and 3 zeros lead up to the next at 96.
                dest->appendZeros(base + dataAt[leafIndex++] - at);  // up to the alignment
                // Appended as a view, so the leaf's bytes must stay in place for as long as dest
                // is used.
                dest->appendView(l->data);
                at = dest->size();
            }
    return offset;
}

}  // namespace furloom
