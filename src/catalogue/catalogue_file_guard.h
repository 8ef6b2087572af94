#pragma once
// Keeping two programs that write the product file at the same time from
// losing each other's changes. Every read-change-write of the file happens
// under its lock; a program that holds the catalogue in memory between saves
// remembers a stamp of the file as it last read or wrote it, and before it
// saves, finds out whether another program has written the file since.

#include "catalogue/product_list.h"
#include "platform/file_lock.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Takes the lock of the product file at `path`. False when another program
// kept it for the whole wait, after telling the user which one. A folder
// where no lock file can be made gives true: no writer can replace the file
// there either, and the write reports that itself.
bool LockCatalogueFile(CFileLock& lock, const std::string& path);

// What a file held when it was stamped: equal stamps mean the same bytes.
struct CatalogueFileStamp {
    bool exists = false;
    bool readable = true;
    std::size_t size = 0;
    std::uint64_t digest = 0;

    bool operator==(const CatalogueFileStamp&) const = default;
};

// The stamp of the file at `path` as it is now. A file that cannot be read
// gets a stamp equal to no other.
CatalogueFileStamp StampCatalogueFile(const std::string& path);

// One change the owner made to the catalogue in memory, to be applied again
// to the file's catalogue when another program wrote the file in between.
struct CatalogueChange {
    enum class Kind {
        none,    // only rewriting what was read
        added,   // `after` was appended
        changed, // the product that was `before` became `after`
        deleted, // the product that was `before` was removed
        merged,  // the server's products `fromServer` were merged in
    };
    Kind kind = Kind::none;
    CProduct before;
    CProduct after;
    CProductList fromServer;
};

// Applies `change` to `catalogue`, the file's catalogue as another program
// left it. Empty when it was applied; otherwise the message that says why
// not, the catalogue then untouched. A product is found by its number and
// counts as unchanged when its stored fields are.
std::string ApplyCatalogueChange(CProductList& catalogue, const CatalogueChange& change);

// Gives the products of `fresh` that are stored as they are in `previous`
// the per-run flags they have there, so that a re-read keeps what the run
// knows of them (changed since the last upload, waiting for a page update).
void CarryRunFlags(CProductList& fresh, const CProductList& previous);
