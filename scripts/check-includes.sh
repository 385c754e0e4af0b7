#!/usr/bin/env bash
# Keeps calls pointing down: the workers and services (net/, device/ and the
# engines and threads of backup/, review/ and broken/) and the helpers of ui/
# never include app/, startup/ or a page or dialog (Frm*, frm*, Dlg*, dlg*).
# Pages and dialogs themselves are not checked here; the item delegates of a
# page's views (*Delegate.*) are pieces of their page on the GUI thread and
# may include its dialogs (the photo viewer of the picture tiles), but
# nothing of app/ or startup/.
#   scripts/check-includes.sh [source root]   (default: this checkout)
# Prints every offending line and exits 1 when there is one.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

is_page() {
  case "$(basename "$1")" in
    Frm* | frm* | Dlg* | dlg*) return 0 ;;
    *) return 1 ;;
  esac
}

is_page_piece() {
  case "$(basename "$1")" in
    *Delegate.h | *Delegate.cpp) return 0 ;;
    *) return 1 ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  is_page "$file" && continue
  piece=0
  is_page_piece "$file" && piece=1
  while IFS= read -r hit; do
    line="${hit%%:*}"
    target="$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${hit#*:}")"
    # "../app/X.h" counts like "app/X.h".
    normal="$(sed -E 's#^(\.\./)+##' <<<"$target")"
    bad=""
    case "$normal" in
      app/* | startup/*) bad="upward include" ;;
    esac
    if [ -z "$bad" ] && [ "$piece" -eq 0 ] && is_page "$normal"; then
      bad="include of a page or dialog"
    fi
    if [ -n "$bad" ]; then
      echo "$file:$line: $bad: $target"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" || true)
done < <(find net device backup review broken ui -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)

if [ "$status" -ne 0 ]; then
  echo "check-includes: workers and ui/ helpers must not include app/, startup/ or pages and dialogs;" \
       "emit a signal the main window connects instead" >&2
fi
exit "$status"
