# The overlays are tested on the game scene fixture.
test_uses(test_game_overlays game_main)
