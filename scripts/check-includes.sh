#!/usr/bin/env bash
# Keeps calls pointing down. Over the #include lines of the program's folders:
#  1. The workers and services (net/, device/ and the engines and threads of
#     backup/, review/ and broken/), the helpers of ui/ and of startup/ never
#     include app/, startup/ (but startup/ itself) or a page or dialog (Frm*, frm*, Dlg*, dlg*). The item
#     delegates of a page's views (*Delegate.*) are pieces of their page on
#     the GUI thread and may include its dialogs (the photo viewer of the
#     picture tiles), but nothing of app/ or startup/.
#  2. The header of a page of the main window (a Frm*/frm* header that
#     app/MainWindow.cpp or app/MainWindow.h includes) is included only by
#     app/ and by the page's own sources (its folder, named after the page:
#     FrmStartup.h by FrmStartup*.cpp). Pages talk through signals and the
#     main window, never through each other's headers.
#  3. Nothing in ui/ includes review/, backup/, startup/, broken/ or app/:
#     ui/ serves every page.
#  4. Nothing in platform/ includes the program's own folders.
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

include_lines() {
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$1" || true
}

# The included path of an include line ("../app/X.h" counts like "app/X.h").
target_of() {
  sed -E -e 's/^[^"<]*["<]([^">]*)[">].*/\1/' -e 's#^(\.\./)+##' <<<"$1"
}

# The main window's pages: their headers, one a line.
main_window_pages() {
  local f hit t
  for f in app/MainWindow.cpp app/MainWindow.h; do
    [ -f "$f" ] || continue
    while IFS= read -r hit; do
      t="$(target_of "${hit#*:}")"
      case "$(basename "$t")" in
        Frm*.h | frm*.h) [ "${t#app/}" = "$t" ] && echo "$t" ;;
      esac
    done < <(include_lines "$f")
  done | sort -u
}

pages="$(main_window_pages)"

# Whether `file` may include the page header `header`.
is_own_source() {
  local file="$1" header="$2"
  [ "$(dirname "$file")" = "$(dirname "$header")" ] || return 1
  local stem
  stem="$(basename "$header" .h)"
  case "$(basename "$file")" in
    "$stem".h | "$stem".cpp | "$stem"*.cpp) return 0 ;;
    *) return 1 ;;
  esac
}

status=0
report() {
  echo "$1:$2: $3: $4"
  status=1
}

while IFS= read -r -d '' file; do
  folder="${file%%/*}"
  page=0
  is_page "$file" && page=1
  piece=0
  is_page_piece "$file" && piece=1
  while IFS= read -r hit; do
    line="${hit%%:*}"
    raw="$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<<"${hit#*:}")"
    target="$(target_of "${hit#*:}")"
    bad=""
    case "$folder" in
      platform)
        case "$target" in
          app/* | ui/* | startup/* | review/* | backup/* | broken/* | device/* | net/*) bad="platform includes the program" ;;
        esac
        ;;
      ui)
        case "$target" in
          app/* | startup/* | review/* | backup/* | broken/*) bad="ui/ includes a page's folder" ;;
        esac
        ;;
    esac
    if [ -z "$bad" ] && [ "$page" -eq 0 ] && [ "$folder" != app ] && [ "$folder" != platform ]; then
      case "$target" in
        app/*) bad="upward include" ;;
        startup/*) [ "$folder" != startup ] && bad="upward include" ;;
      esac
      if [ -z "$bad" ] && [ "$piece" -eq 0 ] && is_page "$target"; then
        bad="include of a page or dialog"
      fi
    fi
    if [ -z "$bad" ] && [ "$folder" != app ] && grep -qxF -- "$target" <<<"$pages" && ! is_own_source "$file" "$target"; then
      bad="include of another page's header"
    fi
    [ -n "$bad" ] && report "$file" "$line" "$bad" "$raw"
  done < <(include_lines "$file")
done < <(find platform net device backup review broken ui startup -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)

if [ "$status" -ne 0 ]; then
  echo "check-includes: calls point down: workers and ui/ never include app/, startup/ or pages and dialogs," \
       "a page's header belongs to app/ and the page, platform/ to nobody above it;" \
       "emit a signal the main window connects instead" >&2
fi
exit "$status"
