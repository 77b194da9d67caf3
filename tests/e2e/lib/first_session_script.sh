# The input script of a whole first session on a fresh persistent folder: the title, Play, the tutorial pages,
# mission 1 cleared by merging, an egg bought in the shop, eggs merged into a dragon in the collection, the
# dragons harvesting, an area unlocked. Source it, then `session_script PREFIX > FILE`.

# The script of the session; screenshots are named <prefix>NN_step.png.
session_script() {  # prefix
    local p="$1"
    # The title shows Play about a second after the start.
    echo "90 screenshot ${p}01_title.png"
    echo "0 tap-ui Play"
    # Mission 1 rises and holds the board about 4 s; its tutorial page shows over it.
    echo "240 screenshot ${p}02_tutorial.png"
    echo "0 tap-ui ButtonPlay"
    echo "30 screenshot ${p}02_board.png"
    # The camera went to the island as it rose.
    echo "30 screenshot ${p}03_island.png"
    # Three of the island's small plants make one; three of those make its goal, a tree of life.
    echo "0 drag-cell 9 30 10 30 20"
    echo "30 screenshot ${p}04_first_merge.png"
    echo "120 drag-cell 8 29 9 29 20"
    echo "120 screenshot ${p}05_goal_made.png"
    echo "580 screenshot ${p}06_mission_cleared.png"
    # Back to the player's land, then zoom out and a little in again.
    for i in 1 2; do printf '5 down 270 500\n1 move 270 300\n1 move 270 100\n1 up 270 100\n'; done
    for i in 1 2 3 4; do printf '5 down 520 150\n1 move 270 150\n1 move 20 150\n1 up 20 150\n'; done
    echo "10 wheel 270 480 -3"
    echo "10 wheel 270 480 1"
    # The first coin used shows two tutorial pages and brings the egg shop's button.
    echo "30 tap-cell 19 18"
    echo "40 screenshot ${p}07_coin_tutorial.png"
    echo "0 tap-ui ButtonPlay"
    echo "60 tap-ui ButtonClose"
    # An egg bought in the shop beside the two on the land, and the three merged in the collection.
    echo "30 tap-ui ButtonShopDragon"
    # The red eggs' slot is the first: scroll the slots to it.
    for i in 1 2; do printf '10 down 60 450\n1 move 80 450\n1 move 200 450\n1 move 350 450\n1 move 480 450\n5 up 480 450\n'; done
    echo "60 screenshot ${p}08_shop.png"
    echo "0 tap-ui ButtonBuyEgg1"
    echo "30 screenshot ${p}09_egg_bought.png"
    echo "0 tap-ui ButtonX"
    echo "30 tap-ui ButtonMyDragon"
    echo "40 screenshot ${p}10_collection.png"
    echo "0 tap-ui ButtonMerge"
    echo "90 screenshot ${p}11_dragon_hatched.png"
    # The dragon is sent to harvest by itself within 15 s and spends stamina on it.
    echo "1500 screenshot ${p}12_dragon_harvested.png"
    # The dragons' power opens the next area with a tap on its button, which the camera brings to the middle.
    echo "30 screenshot ${p}13_area_ready.png"
    echo "0 tap-ui ButtonUnlockArea"
    echo "120 screenshot ${p}14_area_unlocked.png"
}
