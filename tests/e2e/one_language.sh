#!/usr/bin/env bash
# One language at a time: a first play in Korean and one in English (the device language of a fresh start)
# through the title, the first page, a selected object, the sell question and the collection show every
# text in that language only: no English word in the Korean run and no Hangul in the English one. The
# screenshots are kept in <build>/artefacts/one_language/.
set -euo pipefail
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
art="$build/artefacts/one_language"
rm -rf "$art"
mkdir -p "$art"

tour() {  # prefix
    cat <<TXT
60 screenshot $1_title.png
0 tap-ui Play
300 screenshot $1_page.png
0 tap-ui ButtonPlay
30 tap-cell 9 30
20 screenshot $1_selected.png
0 tap-ui ButtonSell
30 screenshot $1_sell.png
TXT
}
collection() {  # prefix
    printf '0 tap-ui Play\n300 tap-ui ButtonPlay\n30 tap-ui ButtonMyDragon\n40 screenshot %s_collection.png\n' "$1"
}
# The title's texts while it loads, and the texts after the tour.
for lang in ko en; do
    locale=$([ "$lang" = ko ] && echo ko_KR.UTF-8 || echo en_US.UTF-8)
    seed_data "$work/title-$lang"
    printf '30 screenshot %s_loading.png\n' "$lang" > "title-$lang.txt"
    LANG=$locale data="$work/title-$lang" run_game "title-$lang" "title-$lang.txt" --seed 7 --size 540x960
    seed_data "$work/tour-$lang"
    tour "$lang" > "tour-$lang.txt"
    LANG=$locale data="$work/tour-$lang" run_game "tour-$lang" "tour-$lang.txt" --seed 7 --size 540x960
    seed_data "$work/collection-$lang"
    collection "$lang" > "collection-$lang.txt"
    LANG=$locale data="$work/collection-$lang" run_game "collection-$lang" "collection-$lang.txt" --seed 7 \
        --size 540x960
done
cp ./*.png "$art/"

python3 - <<'PY'
import re
from scenedump import every_object

def shown_texts(dump):
    return [(o["name"], o["text"]) for o in every_object(dump) if o.get("text") and o["activeInHierarchy"]]

hangul = re.compile("[\uac00-\ud7a3]")
# A Latin word: two letters or more, but not a time ("59m", "3s") or a sign.
english = re.compile(r"(?<![0-9])[A-Za-z]{2,}")
for lang in ("ko", "en"):
    for dump in (f"title-{lang}.json", f"tour-{lang}.json", f"collection-{lang}.json"):
        texts = shown_texts(dump)
        assert len(texts) >= 2, (dump, texts)
        if lang == "ko":
            wrong = [t for t in texts if english.search(t[1])]
            assert not wrong, (dump, wrong)
            assert any(hangul.search(t[1]) for t in texts), (dump, texts)
        else:
            wrong = [t for t in texts if hangul.search(t[1])]
            assert not wrong, (dump, wrong)
# Texts of the string table and of the game's own table, both in Korean.
sell = [t for _, t in shown_texts("tour-ko.json")]
assert "확인" in sell and "취소" in sell and "정말요?" in sell, sell
assert "내 드래곤" in [t for _, t in shown_texts("collection-ko.json")]
PY
