#!/usr/bin/env bash
# The content validator passes the shipped content and rejects broken copies of it, naming the row.
set -u
source "$(dirname "$0")/lib/game.sh"
e2e_init "$@"
tool="$build/tools/datacheck"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The shipped content is clean.
if ! out=$("$tool" --tables "$source_dir/assets/jsondata" "$source_dir/assets/initial" 2>&1); then
    fail "shipped content: $out"
fi

# Each case: a name, the file to break, a sed script, and a pattern the output must hold.
# Files under initial/ are named plainly; jsondata/ files by their table name.
cases=$(
    cat <<'EOF'
missing chain row	initial/rawdata	/^{"chainID":1002,/d	\[object-chains\] listObjGeneral row [0-9]+ \(objID 1100201\): chain 1002 has no chain row
merge result that does not exist	initial/rawdata	s/^\({"objID":1100102,.*"mergeResult":\)1100103/\11100199/	\[merge-results\] listObjGeneral row [0-9]+ \(objID 1100102\): merge result 1100199 names no object
dice naming a missing id	initial/rawdata	/^{"objID":1100201,"concurrentHarvestCnt"/s/"result":"[^"]*"/"result":"100,1999901"/	\[behaviour-rows\] listHarvest row [0-9]+ \(objID 1100201\): result names object 1999901
mission cell outside the island	initial/rawdata	s/^{"id":2,"missionKeyMissionNumber":1,"x":4,/{"id":2,"missionKeyMissionNumber":1,"x":12,/	\[mission-rows\] listMission row 2 \(id 2\): cell \(12, 3\) lies outside the mission island
quest group with no active quest	initial/rawdata	/"groupIDs":"5"/s/"activated":true/"activated":false/	\[quest-cycle\] listQuestGroupCycle row [0-9]+ \(id [0-9]+\): group 5 has no active quest
string id without text	initial/rawdata	/^{"id":301002,/d	\[string-ids\] listObjGeneral row [0-9]+ \(objID 1100201\): strIdDesc 301002 has no text
house object without a house row	initial/rawdata	/^{"objID":1100002,"bonusStat"/d	\[houses\] listObjGeneral row [0-9]+ \(objID 1100002\): a creature house has no listHouse row
character the font cannot draw	initial/rawdata	s/^{"id":1,"English":"OK","Korean":"확인"}/{"id":1,"English":"OK","Korean":"확인 ☃"}/	\[font-glyphs\] listStringTable row [0-9]+ \(id 1\): Korean text uses U\+2603
too few coins for an egg	initial/userdata	s/"_coin":70/"_coin":20/	\[egg-shop\] userdata: 20 coins cannot buy the cheapest egg at 30
creature without a house	initial/campcreature	s/"houseUID":1/"houseUID":0/	\[creature-homes\] campcreature.listCreatures row 1 \(uid 1\): the creature has no house
nothing to merge toward the first mission	initial/campobj	s/"objectID":1400101/"objectID":1210101/g	\[first-mission\] campobj: nothing on the starting land merges toward 1100101
object on a closed cell	initial/campobj	s/"x":18,"y":16/"x":18,"y":26/	\[campobj\] campobj.listObjects row 1 \(uid 1\): cell \(18, 26\) is not open land
repeated table id	jsondata/stringTable.json	s/^{"id":2,/{"id":1,/	\[design-tables\] stringTable.json row 2 \(id 1\): id 1 is repeated
repeated key	initial/rawdata	/^{"objID":1100002,"bonusStat"/p	\[unique-keys\] listHouse row [0-9]+ \(objID 1100002\): objID 1100002 is repeated
malformed dice text	initial/rawdata	s/^{"objID":1600101,"eggCountRate":"50,2\/30,3\/20,4","result":"1,1500101"}/{"objID":1600101,"eggCountRate":"50,2\/30,3\/20,4","result":"1,1500101\/"}/	\[consume-rows\] listNest row [0-9]+ \(objID 1600101\): result: dice text "1,1500101/" has a bad face
complete-dead mission cell that cannot heal	initial/rawdata	/"missionKeyMissionNumber":5,/s/"energy":[0-9-]*,"objectID":[0-9]*/"energy":-1,"objectID":0/	\[heal-missions\] listMission row [0-9]+ \(id [0-9]+\): complete-dead cell \([0-9], [0-9]\) of mission 5 can never be healed
quest level out of reach	initial/rawdata	/^{"qid":26,/s/"qLv":2/"qLv":3/	\[quests\] listQuest row 26 \(qid 26\): no activated quest of level 2
starting object the land does not place	initial/rawdata	/"coordX":18,"coordY":16,"areaSeq":1,/s/"objectID":1100001/"objectID":0/	\[campobj\] campobj: cell \(18, 16\) holds 1100001 but its land row places 0
EOF
)

while IFS=$'\t' read -r name file script pattern; do
    copy="$work/case"
    rm -rf "$copy"
    mkdir -p "$copy"
    cp -r "$source_dir/assets/initial" "$source_dir/assets/jsondata" "$copy/"
    sed -i "$script" "$copy/$file"
    if cmp -s "$source_dir/assets/$file" "$copy/$file"; then
        fail "$name: the sed script changed nothing"
        continue
    fi
    out=$("$tool" --tables "$copy/jsondata" "$copy/initial" 2>&1)
    status=$?
    if [ "$status" -ne 1 ]; then
        fail "$name: exit status $status, expected 1"
    fi
    if ! grep -Eq -- "$pattern" <<<"$out"; then
        fail "$name: output lacks /$pattern/"
        echo "$out" | head -20
    fi
done <<<"$cases"

# The baked art holds every sprite the content names; a copy of the index missing one is rejected.
art="$build/assets/art/atlas.json"
if ! out=$("$tool" --tables "$source_dir/assets/jsondata" --art "$art" "$source_dir/assets/initial" 2>&1); then
    fail "shipped art: $out"
fi
art_cases=$(
    cat <<'EOF'
object skin level	Camp	TreeOfLife_3	\[art\] listObjChain row [0-9]+ \(chainID 1001\): skin TreeOfLife_3 has no sprite in atlas Camp
fallback skin	Camp	UNKNOWN	\[art\] .*: fallback object skin "UNKNOWN" has no sprite in atlas Camp
creature skin	Creature	DragonMoss_2	\[art\] listCrtChain row [0-9]+ \(chainID 5002\): creature skin DragonMoss_2 has no sprite
creature pose	Creature	DragonStar_3_sleep	\[art\] listCrtChain row [0-9]+ \(chainID 5021\): creature pose DragonStar_3_sleep has no sprite
winter tile	Board	WinterGrid1	\[art\] .*: winter tile "WinterGrid1" has no sprite in atlas Board
quest picture	Quest	7	\[art\] listQuest row [0-9]+ \(qid [0-9]+\): quest picture 7 has no sprite in atlas Quest
EOF
)
while IFS=$'\t' read -r name atlas sprite pattern; do
    python3 - "$art" "$work/atlas.json" "$atlas" "$sprite" <<'PY'
import json, sys
index = json.load(open(sys.argv[1]))
del index["atlases"][sys.argv[3]]["sprites"][sys.argv[4]]
json.dump(index, open(sys.argv[2], "w"))
PY
    out=$("$tool" --tables "$source_dir/assets/jsondata" --art "$work/atlas.json" "$source_dir/assets/initial" 2>&1)
    status=$?
    [ "$status" -eq 1 ] || fail "art without $sprite ($name): exit status $status, expected 1"
    if ! grep -Eq -- "$pattern" <<<"$out"; then
        fail "art without $sprite ($name): output lacks /$pattern/"
        echo "$out" | head -5
    fi
done <<<"$art_cases"
printf 'not json' >"$work/atlas.json"
"$tool" --art "$work/atlas.json" "$source_dir/assets/initial" >/dev/null 2>&1
[ $? -eq 1 ] || fail "unreadable art index: expected exit status 1"

# Bad arguments are not a content failure.
"$tool" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no data folder: expected exit status 2"

[ "$failures" -eq 0 ] && echo "datacheck: all cases passed"
[ "$failures" -eq 0 ]
