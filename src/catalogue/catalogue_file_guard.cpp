/*
 * Detects and settles clashes over the product file by comparing content. A stamp combines the
 * file's existence, size and a hash of its bytes. When the file has changed, a pending change is
 * replayed on the newly read catalogue: products are looked up by number and compared as file
 * records, and each refusal is returned before the catalogue is modified. Per-run flags are then
 * copied from the old list to the products whose records still match.
 */
#include "catalogue/catalogue_file_guard.h"

#include "catalogue/catalogue_merge.h"
#include "catalogue/product_file.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/message_box.h"
#include "text/encoding.h"

#include <unordered_map>

namespace {

std::uint64_t Fnv1a(const std::string& bytes)
{
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // flip the upper bits of the hash too.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Compares the records both products would be written as, so a difference the record does not hold
// does not count.
bool StoredAlike(const CProduct& a, const CProduct& b)
{
    return ProductFileRecord::FromProduct(a).bytes == ProductFileRecord::FromProduct(b).bytes;
}

// Gives the first position with this number, or -1 when there is none.
int FindById(const CProductList& catalogue, const std::string& id)
{
    for (int i = 0; i < catalogue.GetCount(); ++i)
        if (catalogue.Peek(i).GetId() == id)
            return i;
    return -1;
}

std::string NotSaved(const CProduct& product, const char* why)
{
    return Sjis("別のプログラムが商品情報ファイルを書き換えたため、商品「") + product.GetId() + Sjis("」の") +
           Sjis(why) + Sjis("商品リストはファイルの内容に戻しました。");
}

} // namespace

bool LockCatalogueFile(CFileLock& lock, const std::string& path)
{
    if (lock.Acquire(path) != CFileLock::Outcome::heldByOther)
        return true;
    const std::string holder = lock.GetHolder().empty() ? Sjis("別のプログラム") : lock.GetHolder();
    ShowMessage(
        Sjis("商品情報ファイルは ") + holder +
        Sjis(" が使用中のため、書き込めませんでした。そのプログラムの処理が終わってから、やり直してください。"));
    return false;
}

CatalogueFileStamp StampCatalogueFile(const std::string& path)
{
    // A missing file and an empty one both have size 0; `exists` keeps their stamps apart.
    CatalogueFileStamp stamp;
    if (!PathExists(path))
        return stamp;
    stamp.exists = true;
    try {
        const std::string bytes = ReadWholeFile(path);
        stamp.size = bytes.size();
        stamp.digest = Fnv1a(bytes);
    } catch (const CFileException&) {
        stamp.readable = false;
    }
    return stamp;
}

std::string ApplyCatalogueChange(CProductList& catalogue, const CatalogueChange& change)
{
    switch (change.kind) {
    case CatalogueChange::Kind::none:
        return std::string();
    case CatalogueChange::Kind::added:
        if (FindById(catalogue, change.after.GetId()) >= 0)
            return NotSaved(change.after, "追加は保存できませんでした。同じ商品IDの商品が追加されています。");
        catalogue.AddTail(change.after);
        return std::string();
    case CatalogueChange::Kind::changed: {
        const int position = FindById(catalogue, change.before.GetId());
        if (position < 0)
            return NotSaved(change.before, "変更は保存できませんでした。その商品は削除されています。");
        if (!StoredAlike(catalogue.Peek(position), change.before))
            return NotSaved(change.before, "変更は保存できませんでした。その商品も変更されています。");
        // A changed number must not collide with a product added meanwhile.
        const int clash = FindById(catalogue, change.after.GetId());
        // An unchanged number finds the product itself: with position 3, a clash of 3 passes and a
        // clash of 7 is refused.
        if (clash >= 0 && clash != position)
            return NotSaved(change.before, "変更は保存できませんでした。同じ商品IDの商品が追加されています。");
        catalogue.SetAt(position, change.after);
        return std::string();
    }
    case CatalogueChange::Kind::deleted: {
        const int position = FindById(catalogue, change.before.GetId());
        if (position < 0)
            return std::string(); // already gone: what the owner wanted
        if (!StoredAlike(catalogue.Peek(position), change.before))
            return NotSaved(change.before, "削除は保存できませんでした。その商品は変更されています。");
        catalogue.RemoveAt(position);
        return std::string();
    }
    case CatalogueChange::Kind::merged:
        // A merge has no `before` to compare, so it is not refused here.
        MergeServerProducts(catalogue, change.fromServer);
        return std::string();
    }
    return std::string();
}

void CarryRunFlags(CProductList& fresh, const CProductList& previous)
{
    std::unordered_map<std::string, int> previousById;
    // Walking backwards lets the first of several equal numbers win, as in FindById: for positions
    // 2 and 5, 5 is stored and then overwritten by 2.
    for (int i = previous.GetCount() - 1; i >= 0; --i)
        previousById[previous.Peek(i).GetId()] = i;
    for (int i = 0; i < fresh.GetCount(); ++i) {
        const auto found = previousById.find(fresh.Peek(i).GetId());
        if (found == previousById.end())
            continue;
        const CProduct& known = previous.Peek(found->second);
        // A product whose record differs keeps the flags it was read with, since the old ones
        // describe other contents.
        if (!StoredAlike(fresh.Peek(i), known))
            continue;
        CProduct product = fresh.GetAt(i);
        product.SetSelectedForPage(known.GetSelectedForPage());
        product.SetPageUpdatePending(known.GetPageUpdatePending());
        product.SetServerUpToDate(known.GetServerUpToDate());
        product.SetAddedThisRun(known.GetAddedThisRun());
        fresh.SetAt(i, product);
    }
}
